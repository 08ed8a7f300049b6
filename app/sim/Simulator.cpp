#include "app/sim/Simulator.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>

#include "app/sim/ExpertHuman.h"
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
#include "game/bots/Bot.h"
#include "game/player/User.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/GameScene.h"
#include "game/settings/BootValue.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/ScoreBoard.h"

namespace {

constexpr double kFramesPerSecond = 15;
// The end picture waits this long after the round ends, so its banner is on its way to the middle.
constexpr double kEndShotDelay = 0.5;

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

// Any state other than the three named ones is counted as a knock, with the settlement's undercut
// flag telling who came out ahead.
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

// Each bot of the round just loaded plays as the settings say, whatever the player's stored choice.
void SetBotStrengths(const Simulator::Settings& s) {
    if (!BoardManager::instance)
        return;
    for (int id = 1; id <= static_cast<int>(s.expertBots.size()); ++id)
        if (Bot* bot = dynamic_cast<Bot*>(BoardManager::instance->GetSeat(id)))
            bot->expert = s.expertBots[static_cast<size_t>(id - 1)];
}

// Names the seed, player count and mode, so that a failure message carries what is needed to play
// the same deal again.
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
    BoardManager::betCoins = settings.economy ? BootValue::chooseBootValue(UserPrefs::Coins()) : settings.bet;
    Dealer::noOfPlayer = settings.players;
    if (!settings.economy)
        sum.topUps += TopUp(settings.bet);
    int brokeAt = 0, at100 = -1, at1000 = -1;

    engine::ManualClock clock(kFramesPerSecond);
    // On the manual clock a local file answers in the frame after it was asked for, as it would on
    // an idle machine, so that a seed plays the same way however busy this one is.
    engine::WebClient::SetFileReadWait(5000);
    const double cpuStart = ThreadCpuSeconds();
    const long boundFrames = static_cast<long>(settings.roundBoundSeconds * kFramesPerSecond);
    HumanPolicy policy;
    ExpertHuman expert;
    SimulatorServices::InstallQuietAds();
    engine::SceneManager::LoadScene(GameScene::kName);
    clock.Step();

    for (int round = 1; round <= settings.rounds && sum.ok(); ++round) {
        policy.Reset();
        expert.Reset();
        engine::Ref<ScoreBoard> board = ScoreBoard::instance;
        bool turnShot = false;
        bool endShot = false;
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
            if (round == settings.rounds && !settings.endShot.empty() && !endShot && BoardManager::instance &&
                BoardManager::instance->gameState != Enums::GameState::None &&
                BoardManager::instance->gameState != Enums::GameState::Running) {
                clock.StepSeconds(kEndShotDelay);
                Shoot(settings.endShot, settings);
                endShot = true;
            }
            // The seats are filled some frames into the round; asked every frame, it is in time for the
            // first turn.
            SetBotStrengths(settings);
            if (settings.expertHuman)
                expert.Act();
            else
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
        if (round == 100)
            at100 = UserPrefs::Coins();
        if (round == 1000)
            at1000 = UserPrefs::Coins();
        if (round == settings.rounds) {
            if (!settings.boardShot.empty()) {
                clock.StepSeconds(ScoreBoard::kCelebrationDelay + ScoreBoard::kCountUpDelay +
                                  ScoreBoard::kCountUpSeconds + 0.5);
                Shoot(settings.boardShot, settings);
            }
            break;
        }

        // The next round, through the board's button; a balance below the boot is topped up first,
        // or, in a run of the economy, the boot follows the balance and a short balance ends the run.
        if (settings.economy) {
            BoardManager::betCoins = BootValue::chooseBootValue(UserPrefs::Coins());
            if (UserPrefs::Coins() < BoardManager::betCoins) {
                brokeAt = round;
                break;
            }
        } else {
            sum.topUps += TopUp(settings.bet);
        }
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
    if (settings.economy) {
        sum.balanceAt100.push_back(at100 >= 0 ? at100 : sum.balance);
        sum.balanceAt1000.push_back(at1000 >= 0 ? at1000 : sum.balance);
        sum.roundsUntilBroke.push_back(brokeAt);
    }
    const ProcessMemory::Sample memory = ProcessMemory::Read();
    sum.residentEndKb = memory.residentKb;
    sum.peakResidentKb = memory.peakKb;
    return sum;
}

namespace {

// The median of the values (the lower middle one for an even count); 0 for none.
int Median(std::vector<int> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

}  // namespace

std::string Simulator::FormatEconomy(const Settings& settings, const Summary& s) {
    std::string out;
    char line[320];
    const size_t runs = s.roundsUntilBroke.size();
    std::snprintf(line, sizeof line,
                  "  coins over %zu runs of %d rounds from %d at the quick starts' boot values:\n", runs,
                  settings.rounds, Constants::INIT_CHIPS());
    out += line;
    std::snprintf(line, sizeof line, "    median balance after 100 rounds %d", Median(s.balanceAt100));
    out += line;
    if (settings.rounds >= 1000) {
        std::snprintf(line, sizeof line, ", after 1000 rounds %d", Median(s.balanceAt1000));
        out += line;
    }
    // A run that never went broke counts as lasting for ever.
    std::vector<int> until;
    int broke = 0;
    for (int r : s.roundsUntilBroke) {
        until.push_back(r > 0 ? r : std::numeric_limits<int>::max());
        broke += r > 0;
    }
    const int median = Median(until);
    std::snprintf(line, sizeof line, "\n    broke in %d of %zu runs (%.1f%%), median rounds until broke ",
                  broke, runs, 100.0 * broke / static_cast<double>(runs));
    out += line;
    if (median == std::numeric_limits<int>::max())
        std::snprintf(line, sizeof line, "more than %d\n", settings.rounds);
    else
        std::snprintf(line, sizeof line, "%d\n", median);
    out += line;
    return out;
}

std::string Simulator::Format(const Settings& settings, const Summary& s) {
    std::string out;
    char line[256];
    auto add = [&](const char* text) { out += text; };
    if (settings.runs > 0)
        std::snprintf(line, sizeof line,
                      "tonk simulate: %d rounds, %d players, %s, boot by the balance, seeds %llu on\n",
                      s.rounds, settings.players,
                      settings.mode == Enums::GameMode::Knock ? "knock" : "noknock",
                      static_cast<unsigned long long>(settings.seed));
    else
        std::snprintf(line, sizeof line, "tonk simulate: %d rounds, %d players, %s, boot %d, seed %llu\n",
                      s.rounds, settings.players,
                      settings.mode == Enums::GameMode::Knock ? "knock" : "noknock", settings.bet,
                      static_cast<unsigned long long>(settings.seed));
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
    if (settings.expertHuman || settings.expertBots[0] || settings.expertBots[1]) {
        std::snprintf(line, sizeof line, "  your seat %s, bot 1 %s",
                      settings.expertHuman ? "expert" : "simple",
                      settings.expertBots[0] ? "expert" : "normal");
        add(line);
        if (settings.players == 3) {
            std::snprintf(line, sizeof line, ", bot 2 %s", settings.expertBots[1] ? "expert" : "normal");
            add(line);
        }
        add("\n");
    }
    if (!s.roundsUntilBroke.empty())
        out += FormatEconomy(settings, s);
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

Simulator::Summary Simulator::PlayRuns(const Settings& settings) {
    Summary all;
    for (int run = 0; run < settings.runs && all.ok(); ++run) {
        Settings one = settings;
        one.economy = true;
        one.seed = settings.seed + static_cast<uint64_t>(run);
        engine::Random::InitState(one.seed);
        CoinBalance::Set(Constants::INIT_CHIPS());
        const Summary s = Play(one);
        all.rounds += s.rounds;
        for (size_t i = 0; i < all.ends.size(); ++i)
            all.ends[i] += s.ends[i];
        for (size_t i = 0; i < all.wins.size(); ++i)
            all.wins[i] += s.wins[i];
        all.turns += s.turns;
        all.frames += s.frames;
        all.cpuSeconds += s.cpuSeconds;
        all.checkCpuSeconds += s.checkCpuSeconds;
        all.balance = s.balance;
        all.peakResidentKb = s.peakResidentKb;
        all.residentEndKb = s.residentEndKb;
        if (run == 0)
            all.residentEarlyKb = s.residentEarlyKb;
        all.failure = s.failure;
        all.stoppedBy = s.stoppedBy;
        all.balanceAt100.insert(all.balanceAt100.end(), s.balanceAt100.begin(), s.balanceAt100.end());
        all.balanceAt1000.insert(all.balanceAt1000.end(), s.balanceAt1000.begin(), s.balanceAt1000.end());
        all.roundsUntilBroke.insert(all.roundsUntilBroke.end(), s.roundsUntilBroke.begin(),
                                    s.roundsUntilBroke.end());
    }
    return all;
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
    if (!settings.turnShot.empty() || !settings.boardShot.empty() || !settings.endShot.empty())
        art::ArtLibrary::RegisterAll();
    // Seeded after the art, so a run with pictures deals as one without.
    engine::Random::InitState(settings.seed);
    // A new data folder starts with a new player's values; a given one keeps its player.
    UserProfileManager::WriteFirstLaunchValues();
    if (!settings.language.empty())
        UserPrefs::Language(settings.language);
    else if (UserPrefs::Language().empty())
        UserPrefs::Language("English");

    Summary summary = settings.runs > 0 ? PlayRuns(settings) : Play(settings);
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
