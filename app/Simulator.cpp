/*
 * Plays whole rounds of the table without a window and checks the cards after every played frame.
 * Main sets up a temporary data folder, the store, the headless runtime and the seed, calls Play,
 * prints what Format makes of the summary, and tears it all down. Play loads the game scene and,
 * for each round, lets HumanPolicy press the human's buttons, steps a manual clock and runs
 * CheckCards until the score board has settled, then goes on through the board's button. A failure
 * text in the summary stops the run and turns the exit code to 1.
 */
#include "app/Simulator.h"

#include "art/ArtLibrary.h"

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/headless/Screenshot.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/player/CardGroup.h"
#include "game/player/User.h"
#include "game/scenes/GameScene.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/Deck.h"
#include "game/table/ScoreBoard.h"
#include "game/table/Waste.h"

namespace {

// Used both to step the clock and to turn frames back into seconds of game time, so the two agree.
constexpr double kFramesPerSecond = 15;

// Counts the calling thread's CPU time only, not waiting or other threads, so a busy machine
// distorts the figures less than wall time would.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// On Linux ru_maxrss is in kilobytes; 0 means the call failed.
long PeakResidentKb() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// The second number in statm is the resident size in pages. With 4096-byte pages the factor is 4,
// so 2500 pages are 10000 KB. Returns 0 when the file cannot be read.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The reverse of the index CheckCards builds, for 0 to 51: 0 is the 1 of clubs, 17 is 17 / 13 =
// suit 1 and 17 % 13 + 1 = rank 5, the 5 of diamonds.
std::string CardName(int index) {
    static const char* const kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
    return std::to_string(index % 13 + 1) + " of " + kSuits[index / 13];
}

// Every card of the pack in exactly one place: the stock (what is left of the dealer's deck) or one
// live card object (a hand, a spread, the discard pile, or in flight). Returns what is wrong, or "".
// Dealt cards fly as blank backs and discarded ones are re-made on the pile, so blank objects and
// objects already being destroyed are not places.
std::string CheckCards() {
    // Without a dealer or deck there is no pack to count, and that passes as correct.
    if (!Dealer::instance || !Dealer::instance->deck)
        return "";
    std::array<int, 52> seen{};
    for (const CardValue& v : Dealer::instance->deck->cardValuesList) {
        if (v.Suit < 1 || v.Suit > 4 || v.Rank < 1 || v.Rank > 13)
            return "a card value outside the pack in the stock";
        // Suits and ranks start at 1, so suit 2, rank 5 lands at 1 * 13 + 4 = 17. The range test
        // above keeps the index inside the 52 slots.
        ++seen[static_cast<size_t>((v.Suit - 1) * 13 + v.Rank - 1)];
    }
    for (Card* card : engine::FindObjectsOfType<Card>(true)) {
        const CardValue& v = card->CV;
        // Unlike in the stock, a value out of range is no error here: such an object is a blank
        // back and is skipped.
        if (v.Suit < 1 || v.Suit > 4 || v.Rank < 1 || v.Rank > 13 || card->gameObject()->destroyRequested())
            continue;
        ++seen[static_cast<size_t>((v.Suit - 1) * 13 + v.Rank - 1)];
    }
    // Catches both a lost card (0 places) and a doubled one (2 or more); only the first one found
    // is named.
    for (int i = 0; i < 52; ++i) {
        if (seen[static_cast<size_t>(i)] != 1)
            return "the " + CardName(i) + " is in " + std::to_string(seen[static_cast<size_t>(i)]) +
                   " places";
    }
    if (Waste::instance && Waste::instance->wastePile.size() != Waste::instance->wastePileObjects.size())
        return "the discard pile's values and objects differ in length";
    return "";
}

// True only for a button a player could press now: it exists, is shown together with its parents,
// and takes input.
bool Pressable(engine::Button* button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

bool Pressable(const engine::Ref<engine::Button>& button) {
    return Pressable(button.get());
}

// Null for a missing object as well as for one without a button, which Pressable then turns down.
engine::Button* ButtonOn(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<engine::Button>() : nullptr;
}

// Null when the card, its Card component or its group is missing.
CardGroup* GroupOfCard(engine::GameObject* card) {
    Card* c = card ? card->GetComponent<Card>() : nullptr;
    return c && c->groupParent ? c->groupParent->GetComponent<CardGroup>() : nullptr;
}

// The human's side of the table, played through the seat's own buttons, one press a frame.
class HumanPolicy {
  public:
    // Called at the start of each round, so a draw left open by the last one does not carry over.
    void Reset() {
        drawnAt_ = -1;
        grouped_ = landed_ = false;
    }

    // Tries its moves in a fixed order: done, draw, join the drawn card to a suit, spread,
    // discard. A press ends the call, so the table has a frame to react before the next choice is
    // made from its new state.
    void Act() {
        User* user = User::instance.get();
        if (!user)
            return;
        if (Pressable(user->doneButton)) {
            user->doneButton->Press();
            return;
        }
        if (user->canDrawCard && Pressable(user->newCardButton)) {
            // Taken before the press, because the hand may grow with it. With 5 cards here, the
            // drawn one has landed once the hand holds 6.
            drawnAt_ = static_cast<int>(user->cardsObj.size());
            grouped_ = landed_ = false;
            user->newCardButton->Press();
            return;
        }
        // The second test keeps the policy from discarding unless it made the draw itself.
        if (!user->canDiscardCard || drawnAt_ < 0)
            return;
        // Wait for the drawn card to land and be raised as the selection.
        if (!landed_) {
            if (static_cast<int>(user->cardsObj.size()) <= drawnAt_ || user->selectedCards.size() != 1)
                return;
            landed_ = true;
        }
        if (!grouped_) {
            // Set before the attempt, so joining is tried once for each draw whether or not it
            // works; otherwise a failed try would be repeated every frame.
            grouped_ = true;
            if (JoinSuit(*user))
                return;
        }
        // One spread a frame; the next call looks at the groups afresh, and the discard waits
        // until none can be spread.
        for (const engine::Ref<CardGroup>& g : user->groupedCards) {
            engine::Button* spread = g ? ButtonOn(g->spreadButton) : nullptr;
            if (Pressable(spread)) {
                spread->Press();
                return;
            }
        }
        if (Pressable(user->throwHighestButton)) {
            user->throwHighestButton->Press();
            // Closes the turn for the policy, so it does not throw again in later frames while the
            // discard is still allowed.
            drawnAt_ = -1;
        }
    }

  private:
    // Puts the drawn (selected) card into the group of its suit, by that group's add-here button.
    static bool JoinSuit(User& user) {
        // Act has found exactly one selected card earlier in the same call, so front() has
        // something to return.
        engine::GameObject* drawn = user.selectedCards.front().get();
        Card* card = drawn ? drawn->GetComponent<Card>() : nullptr;
        if (!card)
            return false;
        CardGroup* own = GroupOfCard(drawn);
        for (const engine::Ref<CardGroup>& g : user.groupedCards) {
            // Empty groups are left out here because the loop below would find no card of another
            // suit in them and take them for a match.
            if (!g || g.get() == own || g->group.empty())
                continue;
            // A missing card counts as a mismatch. The first group that fits and whose button can
            // be pressed is used.
            bool sameSuit = true;
            for (const auto& r : g->group) {
                Card* c = r ? r->GetComponent<Card>() : nullptr;
                if (!c || c->CV.Suit != card->CV.Suit)
                    sameSuit = false;
            }
            engine::Button* addHere = ButtonOn(g->addHereButton);
            if (sameSuit && Pressable(addHere)) {
                addHere->Press();
                return true;
            }
        }
        return false;
    }

    // Hand size before the draw; -1 outside the draw-to-discard part of a turn.
    int drawnAt_ = -1;
    bool landed_ = false;
    bool grouped_ = false;
};

// What the table was doing, for a failure message.
std::string TableState() {
    // Tolerates a missing board, dealer or user, since it describes a table that has gone wrong.
    // Cards are written suit/rank, so 3/12 is suit 3, rank 12.
    std::string s = "state ";
    s +=
        BoardManager::instance ? std::to_string(static_cast<int>(BoardManager::instance->gameState)) : "none";
    s += ", turn of " + std::to_string(BoardManager::currentTurn);
    if (Dealer::instance && Dealer::instance->deck)
        s += ", stock " + std::to_string(Dealer::instance->deck->cardValuesList.size());
    if (User* u = User::instance.get()) {
        s += ", your hand " + std::to_string(u->cardsObj.size()) + " cards, selected " +
             std::to_string(u->selectedCards.size()) + (u->canDrawCard ? ", may draw" : "") +
             (u->canDiscardCard ? ", may discard" : "") + (u->knocked ? ", done" : "");
        for (const engine::Ref<CardGroup>& g : u->groupedCards) {
            if (!g)
                continue;
            s += ", group [";
            for (const auto& r : g->group)
                if (Card* c = r ? r->GetComponent<Card>() : nullptr)
                    s += std::to_string(c->CV.Suit) + "/" + std::to_string(c->CV.Rank) + " ";
            s += "] meld " + std::to_string(static_cast<int>(g->meld));
            if (g->spreadButton && g->spreadButton->activeInHierarchy())
                s += " spreadable";
        }
        if (u->throwHighestButton && u->throwHighestButton->gameObject()->activeInHierarchy())
            s += ", throw shown";
    }
    return s;
}

// Writes a picture of the table; a failure to write is reported, not fatal.
void Shoot(const std::string& path, const Simulator::Settings& s) {
    std::string error;
    if (!engine::Screenshot::Save(path, s.shotWidth, s.shotHeight, &error))
        std::fprintf(stderr, "tonk: no picture %s: %s\n", path.c_str(), error.c_str());
}

// A state other than the three named ones is counted as a knock, and the settlement tells whether
// it was undercut.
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

// Names the seed, seats and mode so that a failing run can be started again with the same ones.
std::string Where(const Simulator::Settings& s, int round) {
    return "round " + std::to_string(round) + " of seed " + std::to_string(s.seed) + " (" +
           std::to_string(s.players) + " players, " +
           (s.mode == Enums::GameMode::Knock ? "knock" : "noknock") + ")";
}

}  // namespace

// Format calls this with positions in the ends array, so the names follow the enum's values.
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

// Needs the store, the headless runtime and the seed in place, as Main arranges. On failure it
// still returns the figures gathered so far.
Simulator::Summary Simulator::Play(const Settings& settings) {
    Summary sum;
    GameScene::Register();
    // The table's settings are static and are set before the scene is loaded.
    BoardManager::mode = settings.mode;
    BoardManager::betCoins = settings.bet;
    Dealer::noOfPlayer = settings.players;
    if (UserPrefs::Coins() < settings.bet) {
        CoinBalance::Set(Constants::INIT_CHIPS);
        ++sum.topUps;
    }

    engine::ManualClock clock(kFramesPerSecond);
    const double cpuStart = ThreadCpuSeconds();
    // The limit on one round, in frames: a bound of 600 s gives 9000. It turns a stuck table into
    // a failure instead of an endless run.
    const long boundFrames = static_cast<long>(settings.roundBoundSeconds * kFramesPerSecond);
    HumanPolicy policy;
    engine::SceneManager::LoadScene(GameScene::kName);
    // The load is only asked for above; this frame carries it out.
    clock.Step();

    for (int round = 1; round <= settings.rounds && sum.ok(); ++round) {
        policy.Reset();
        // May still be null this early; the loop below looks again each frame until a board is
        // there.
        engine::Ref<ScoreBoard> board = ScoreBoard::instance;
        bool turnShot = false;
        int lastTurn = BoardManager::currentTurn;
        long frames = 0;
        while (!(board && board->settled())) {
            if (++frames > boundFrames) {
                sum.failure = Where(settings, round) + " has not ended after " +
                              std::to_string(static_cast<int>(settings.roundBoundSeconds)) +
                              " s of game time (" + TableState() + ")";
                break;
            }
            // Comes before policy.Act, which would press the draw button and end the moment to be
            // pictured. turnShot holds it to one picture, in the last round.
            if (round == settings.rounds && !settings.turnShot.empty() && !turnShot && User::instance &&
                Pressable(User::instance->newCardButton)) {
                Shoot(settings.turnShot, settings);
                turnShot = true;
            }
            policy.Act();
            clock.Step();
            // The checks are timed apart so that the report can show how much of the CPU time is
            // theirs.
            const double checkStart = ThreadCpuSeconds();
            if (std::string bad = CheckCards(); !bad.empty())
                sum.failure = Where(settings, round) + ", frame " + std::to_string(frames) + ": " + bad;
            else if (UserPrefs::Coins() < 0)
                sum.failure = Where(settings, round) + ": the balance is negative";
            sum.checkCpuSeconds += ThreadCpuSeconds() - checkStart;
            if (!sum.ok())
                break;
            if (!board)
                board = ScoreBoard::instance;
            // The end sequence changes the turn once more in the frame the board opens: not a turn.
            if (BoardManager::currentTurn != lastTurn && BoardManager::instance &&
                BoardManager::instance->gameState != Enums::GameState::None && !(board && board->settled()))
                ++sum.turns;
            // Updated even when the change was not counted, so one change is not seen twice.
            lastTurn = BoardManager::currentTurn;
        }
        sum.frames += frames;
        if (!sum.ok())
            break;

        // Only settled rounds get this far, so board is set and the counts below leave out a
        // failed round.
        ++sum.rounds;
        const Settlement::Result& result = board->lastResult();
        const Enums::GameState state =
            BoardManager::instance ? BoardManager::instance->gameState : Enums::GameState::None;
        ++sum.ends[static_cast<size_t>(EndOf(state, result))];
        // The winner's id is the index itself and slot 0 stays unused; the test keeps an id
        // outside 1 to 3 from writing past the seats.
        if (result.winnerId >= 1 && result.winnerId <= 3)
            ++sum.wins[static_cast<size_t>(result.winnerId)];
        // An early sample to hold against the one at the end, which shows memory growing from
        // round to round. It is taken after round 100 of 1000; for 5 rounds 5 / 10 is 0, so the
        // first is used.
        if (round == std::max(1, settings.rounds / 10))
            sum.residentEarlyKb = ResidentKb();
        if (round == settings.rounds) {
            if (!settings.boardShot.empty()) {
                // Runs past the board's delays and its count-up, plus half a second, so the
                // picture shows the final figures. These frames are not added to sum.frames.
                clock.StepSeconds(ScoreBoard::kCelebrationDelay + ScoreBoard::kCountUpDelay +
                                  ScoreBoard::kCountUpSeconds + 0.5);
                Shoot(settings.boardShot, settings);
            }
            // Leaves before the button below is pressed, so no extra round is dealt and the
            // reported balance is the one this round ended with.
            break;
        }

        // The next round, through the board's button; a balance below the boot is topped up first.
        if (UserPrefs::Coins() < settings.bet) {
            // Sets the balance to the starting chips rather than adding them, so the final balance
            // has to be read together with the number of top-ups.
            CoinBalance::Set(Constants::INIT_CHIPS);
            ++sum.topUps;
        }
        engine::Button* next = ButtonOn(board->nextRound);
        // Pressed as a player would press it, so a board that offers no next round is found here.
        if (!Pressable(next) || !next->Press()) {
            sum.failure = Where(settings, round) + ": the next-round button cannot be pressed";
            break;
        }
        // The new round is known by a board that is not the old one. Ten frames are allowed for
        // it; after that the same board, or none at all, is a failure. These frames count in the
        // total but not against the round's limit.
        for (int i = 0; i < 10 && ScoreBoard::instance == board.get(); ++i) {
            clock.Step();
            ++sum.frames;
        }
        if (ScoreBoard::instance == board.get() || !ScoreBoard::instance)
            sum.failure = Where(settings, round) + ": the next round did not load";
    }
    sum.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    sum.balance = UserPrefs::Coins();
    sum.residentEndKb = ResidentKb();
    sum.peakResidentKb = PeakResidentKb();
    return sum;
}

// Builds the whole report as text and prints nothing itself, also for a run that failed.
std::string Simulator::Format(const Settings& settings, const Summary& s) {
    std::string out;
    // snprintf cuts a line to fit this buffer. The failure text can be longer, so it is appended
    // to out directly.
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
    // The human has the last id: two players are bot 1 and you, three are bot 1, bot 2 and you.
    for (int id = 1; id <= settings.players; ++id) {
        std::snprintf(line, sizeof line, "%s %s %d", id > 1 ? "," : "",
                      id == settings.players ? "you" : (id == 1 ? "bot 1" : "bot 2"),
                      s.wins[static_cast<size_t>(id)]);
        add(line);
    }
    // At least 1, so a run that failed in its first round does not divide by zero.
    const double rounds = s.rounds > 0 ? s.rounds : 1;
    const double frames = s.frames > 0 ? static_cast<double>(s.frames) : 1;
    // Frames become seconds through the fixed rate: 3000 frames over 20 rounds are 3000 / 15 / 20
    // = 10.0 s a round.
    std::snprintf(line, sizeof line,
                  "\n  mean turns per round %.2f, mean game time per round %.1f s\n"
                  "  balance %d (topped up %d times)\n",
                  static_cast<double>(s.turns) / rounds,
                  static_cast<double>(s.frames) / kFramesPerSecond / rounds, s.balance, s.topUps);
    add(line);
    // The totals include the checks: 1.5 s over 3000 frames and 20 rounds is 75 ms a round and 500
    // us a frame.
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
        out += "  FAILED: " + s.failure + "\n";
    return out;
}

int Simulator::Main(const Settings& settings, std::FILE* out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The process id keeps simulations running side by side out of each other's folder. The
    // removal that follows clears anything an earlier process with the same id left there.
    const fs::path dir = fs::temp_directory_path(ec) / ("tonk-simulate-" + std::to_string(::getpid()));
    fs::remove_all(dir, ec);
    std::string error;
    if (!engine::DataFolder::Init(dir, &error) ||
        !engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), &error)) {
        std::fprintf(stderr, "tonk: %s\n", error.c_str());
        return 1;
    }
    // The same rate as the manual clock in Play.
    engine::Application::targetFrameRate = 15;
    engine::HeadlessRuntime::Install();
    if (!settings.turnShot.empty() || !settings.boardShot.empty())
        art::ArtLibrary::RegisterAll();
    // Seeded after the art, so a run with pictures deals as one without.
    engine::Random::InitState(settings.seed);
    // The first-launch values of a new player.
    CoinBalance::Set(Constants::INIT_CHIPS);
    // The folder is new, so the values a first launch would ask for or write are put in by hand.
    UserPrefs::UserName("Guest");
    UserPrefs::Sound(1);
    UserPrefs::Language(settings.language);

    Summary summary = Play(settings);
    // Printed for a failed run too, since its figures help to find the cause; the failure also
    // goes to standard error, apart from the report.
    std::fprintf(out, "%s", Format(settings, summary).c_str());
    if (!summary.ok())
        std::fprintf(stderr, "tonk: simulation failed: %s\n", summary.failure.c_str());

    // Undone from the top down: the scene's objects, the runtime, the store, and last the folder
    // the store's file lies in.
    engine::Engine::Reset();
    engine::HeadlessRuntime::Uninstall();
    engine::SettingsStore::Close();
    fs::remove_all(dir, ec);
    return summary.ok() ? 0 : 1;
}
