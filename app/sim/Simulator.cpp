#include "app/sim/Simulator.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "app/sim/HumanPolicy.h"
#include "app/sim/ScratchFolder.h"
#include "app/sim/SimulatorServices.h"
#include "app/sim/StopSignals.h"
#include "app/sim/TableAudit.h"
#include "app/stats/ProcessMemory.h"
#include "art/ArtLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/headless/Screenshot.h"
#include "engine/net/WebClient.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FolderLock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/player/User.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/GameScene.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/ScoreBoard.h"

namespace {

constexpr double kFramesPerSecond = 15;

// The run's own CPU time: a system call, so read only at the ends of the run.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The checks' share is timed on the monotonic clock, which is read without a system call: on a
// single thread that is busy throughout it tells their CPU time closely enough, twice a frame.
double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Writes a picture of the table; a failure to write is reported, not fatal.
void Shoot(const std::string& path, const Simulator::Settings& s) {
    std::string error;
    if (!engine::Screenshot::Save(path, s.shotWidth, s.shotHeight, &error))
        std::fprintf(stderr, "tonk: no picture %s: %s\n", path.c_str(), error.c_str());
}

Simulator::End EndOf(Enums::GameState state, const Settlement::Result& result) {
    switch (state) {
        case Enums::GameState::Tonk:
            return Simulator::End::Tonk;
        case Enums::GameState::AutoTonk:
            return Simulator::End::AutoTonk;
        case Enums::GameState::AutoKnock:
            return Simulator::End::AutoKnock;
        default:
            return result.undercut ? Simulator::End::KnockUndercut : Simulator::End::KnockWon;
    }
}

// A balance that cannot cover the boot is refilled to the new player's coins, or to the boot when
// that is higher; returns whether it was.
bool TopUp(int bet) {
    if (UserPrefs::Coins() >= bet)
        return false;
    CoinBalance::Set(std::max(Constants::INIT_CHIPS(), bet));
    return true;
}

std::string Where(const Simulator::Settings& s, int round) {
    return "round " + std::to_string(round) + " of seed " + std::to_string(s.seed) + " (" +
           std::to_string(s.players) + " players, " +
           (s.mode == Enums::GameMode::Knock ? "knock" : "noknock") + ")";
}

}  // namespace

const char* Simulator::EndName(End end) {
    switch (end) {
        case End::Tonk:
            return "Tonk";
        case End::AutoTonk:
            return "Auto Tonk";
        case End::KnockWon:
            return "Knock won";
        case End::KnockUndercut:
            return "Knock undercut";
        case End::AutoKnock:
            return "Auto Knock";
        default:
            return "?";
    }
}

Simulator::Summary Simulator::Play(const Settings& settings) {
    Summary sum;
    GameScene::Register();
    BoardManager::mode = settings.mode;
    BoardManager::betCoins = settings.bet;
    Dealer::noOfPlayer = settings.players;
    sum.topUps += TopUp(settings.bet);

    engine::ManualClock clock(kFramesPerSecond);
    // On the manual clock a local file answers in the frame after it was asked for, as it would on
    // an idle machine, so that a seed plays the same way however busy this one is.
    engine::WebClient::SetFileReadWait(5000);
    const double cpuStart = ThreadCpuSeconds();
    const long boundFrames = static_cast<long>(settings.roundBoundSeconds * kFramesPerSecond);
    HumanPolicy policy;
    SimulatorServices::InstallQuietAds();
    engine::SceneManager::LoadScene(GameScene::kName);
    clock.Step();

    for (int round = 1; round <= settings.rounds && sum.ok(); ++round) {
        policy.Reset();
        engine::Ref<ScoreBoard> board = ScoreBoard::instance;
        bool turnShot = false;
        int lastTurn = BoardManager::currentTurn;
        long frames = 0;
        while (!(board && board->settled())) {
            if (const int signal = StopSignals::received(); signal != 0) {
                sum.stoppedBy = signal;
                sum.failure = "stopped by signal " + std::to_string(signal) + " in " + Where(settings, round);
                break;
            }
            if (++frames > boundFrames) {
                sum.failure = Where(settings, round) + " has not ended after " +
                              std::to_string(static_cast<int>(settings.roundBoundSeconds)) +
                              " s of game time (" + TableAudit::Describe() + ")";
                break;
            }
            if (round == settings.rounds && !settings.turnShot.empty() && !turnShot && User::instance &&
                HumanPolicy::Pressable(User::instance->newCardButton)) {
                Shoot(settings.turnShot, settings);
                turnShot = true;
            }
            policy.Act();
            clock.Step();
            const double checkStart = MonotonicSeconds();
            if (std::string bad = TableAudit::CheckCards(); !bad.empty())
                sum.failure = Where(settings, round) + ", frame " + std::to_string(frames) + ": " + bad;
            else if (UserPrefs::Coins() < 0)
                sum.failure = Where(settings, round) + ": the balance is negative";
            sum.checkCpuSeconds += MonotonicSeconds() - checkStart;
            if (!sum.ok())
                break;
            if (!board)
                board = ScoreBoard::instance;
            // The end sequence changes the turn once more in the frame the board opens: not a turn.
            if (BoardManager::currentTurn != lastTurn && BoardManager::instance &&
                BoardManager::instance->gameState != Enums::GameState::None && !(board && board->settled()))
                ++sum.turns;
            lastTurn = BoardManager::currentTurn;
        }
        sum.frames += frames;
        if (!sum.ok())
            break;

        ++sum.rounds;
        const Settlement::Result& result = board->lastResult();
        const Enums::GameState state =
            BoardManager::instance ? BoardManager::instance->gameState : Enums::GameState::None;
        ++sum.ends[static_cast<size_t>(EndOf(state, result))];
        if (result.winnerId >= 1 && result.winnerId <= 3)
            ++sum.wins[static_cast<size_t>(result.winnerId)];
        if (round == std::max(1, settings.rounds / 10))
            sum.residentEarlyKb = ProcessMemory::Read().residentKb;
        if (round == settings.rounds) {
            if (!settings.boardShot.empty()) {
                clock.StepSeconds(ScoreBoard::kCelebrationDelay + ScoreBoard::kCountUpDelay +
                                  ScoreBoard::kCountUpSeconds + 0.5);
                Shoot(settings.boardShot, settings);
            }
            break;
        }

        // The next round, through the board's button; a balance below the boot is topped up first.
        sum.topUps += TopUp(settings.bet);
        engine::Button* next = HumanPolicy::ButtonOn(board->nextRound);
        if (!HumanPolicy::Pressable(next) || !next->Press()) {
            sum.failure = Where(settings, round) + ": the next-round button cannot be pressed";
            break;
        }
        for (int i = 0; i < 10 && ScoreBoard::instance == board.get(); ++i) {
            clock.Step();
            ++sum.frames;
        }
        if (ScoreBoard::instance == board.get() || !ScoreBoard::instance)
            sum.failure = Where(settings, round) + ": the next round did not load";
    }
    sum.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    sum.balance = UserPrefs::Coins();
    const ProcessMemory::Sample memory = ProcessMemory::Read();
    sum.residentEndKb = memory.residentKb;
    sum.peakResidentKb = memory.peakKb;
    return sum;
}

std::string Simulator::Format(const Settings& settings, const Summary& s) {
    std::string out;
    char line[256];
    auto add = [&](const char* text) { out += text; };
    std::snprintf(line, sizeof line, "tonk simulate: %d rounds, %d players, %s, boot %d, seed %llu\n",
                  s.rounds, settings.players, settings.mode == Enums::GameMode::Knock ? "knock" : "noknock",
                  settings.bet, static_cast<unsigned long long>(settings.seed));
    add(line);
    add("  ends:");
    for (size_t i = 0; i < s.ends.size(); ++i) {
        std::snprintf(line, sizeof line, "%s %s %d", i ? "," : "", EndName(static_cast<End>(i)), s.ends[i]);
        add(line);
    }
    add("\n  wins:");
    for (int id = 1; id <= settings.players; ++id) {
        std::snprintf(line, sizeof line, "%s %s %d", id > 1 ? "," : "",
                      id == settings.players ? "you" : (id == 1 ? "bot 1" : "bot 2"),
                      s.wins[static_cast<size_t>(id)]);
        add(line);
    }
    const double rounds = s.rounds > 0 ? s.rounds : 1;
    const double frames = s.frames > 0 ? static_cast<double>(s.frames) : 1;
    std::snprintf(line, sizeof line,
                  "\n  mean turns per round %.2f, mean game time per round %.1f s\n"
                  "  balance %d (topped up %d times)\n",
                  static_cast<double>(s.turns) / rounds,
                  static_cast<double>(s.frames) / kFramesPerSecond / rounds, s.balance, s.topUps);
    add(line);
    std::snprintf(line, sizeof line,
                  "  CPU %.3f ms per round, %.1f us per frame (%.1f us of it the checks), %lld frames\n",
                  1000 * s.cpuSeconds / rounds, 1e6 * s.cpuSeconds / frames, 1e6 * s.checkCpuSeconds / frames,
                  s.frames);
    add(line);
    std::snprintf(line, sizeof line,
                  "  resident memory %.1f MB after %d rounds, %.1f MB at the end, peak %.1f MB\n",
                  s.residentEarlyKb / 1024.0, std::max(1, settings.rounds / 10), s.residentEndKb / 1024.0,
                  s.peakResidentKb / 1024.0);
    add(line);
    if (!s.ok())
        out += (s.stoppedBy != 0 ? "  STOPPED: " : "  FAILED: ") + s.failure + "\n";
    return out;
}

int Simulator::Main(const Settings& settings, std::FILE* out) {
    // Installed first, so a stop that comes while the folder is being made still cleans it up.
    StopSignals stopSignals;
    std::optional<ScratchFolder> scratch;
    std::filesystem::path dir = settings.dataDir;
    if (dir.empty()) {
        scratch.emplace();
        if (!scratch->ok()) {
            std::fprintf(stderr, "tonk: %s\n", scratch->error().c_str());
            return 1;
        }
        dir = scratch->path();
    }
    std::string error;
    if (!engine::DataFolder::Init(dir, &error)) {
        std::fprintf(stderr, "tonk: %s\n", error.c_str());
        return 1;
    }
    // The log switch and the store's notices before the store opens, so that what it finds (a
    // damaged or read-only store) is reported; a given folder may be a player's.
    const bool logWas = engine::Debug::enabled();
    engine::Debug::SetEnabled(settings.log);
    auto storeReport = engine::SettingsStore::Noticed().Subscribe([](const engine::StoreNotice& notice) {
        if (!engine::Debug::enabled())
            std::fprintf(stderr, "tonk: %s\n", notice.message.c_str());
    });
    const bool locked = engine::FolderLock::Acquire(engine::DataFolder::Path(), &error);
    if (!locked)
        std::fprintf(stderr, "tonk: %s\n", error.c_str());
    // A store that does not open has said why through its notice.
    if (!locked || !engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), nullptr)) {
        engine::FolderLock::Release();
        engine::Debug::SetEnabled(logWas);
        return 1;
    }
    engine::Debug::Log("simulate: data folder " + dir.string());
    engine::Application::targetFrameRate = 15;
    SimulatorServices::Install();
    engine::HeadlessRuntime::Install();
    if (!settings.turnShot.empty() || !settings.boardShot.empty())
        art::ArtLibrary::RegisterAll();
    // Seeded after the art, so a run with pictures deals as one without.
    engine::Random::InitState(settings.seed);
    // A new data folder starts with a new player's values; a given one keeps its player.
    UserProfileManager::WriteFirstLaunchValues();
    if (!settings.language.empty())
        UserPrefs::Language(settings.language);
    else if (UserPrefs::Language().empty())
        UserPrefs::Language("English");

    Summary summary = Play(settings);
    std::fprintf(out, "%s", Format(settings, summary).c_str());
    std::fflush(out);
    if (summary.stoppedBy != 0)
        std::fprintf(stderr, "tonk: %s\n", summary.failure.c_str());
    else if (!summary.ok())
        std::fprintf(stderr, "tonk: simulation failed: %s\n", summary.failure.c_str());

    engine::Engine::Reset();
    engine::HeadlessRuntime::Uninstall();
    engine::SettingsStore::Close();
    engine::FolderLock::Release();
    engine::Debug::SetEnabled(logWas);
    // A stop that came after the last round still ends the program as stopped.
    if (const int signal = summary.stoppedBy != 0 ? summary.stoppedBy : StopSignals::received(); signal != 0)
        return 128 + signal;
    return summary.ok() ? 0 : 1;
}
