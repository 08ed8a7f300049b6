#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/common/Enums.h"

// Plays whole rounds of the real table scene headless, at 15 frames per second of game time, with
// the human's seat driven through its own buttons by a simple policy: draw from the stock, put the
// drawn card with its suit, spread a meld when one is offered, throw the highest loose card, press
// Done. After every frame it checks that each of the 52 cards is in exactly one place and that the
// balance is not negative; a round that does not end within a bound of game time is a failure.
// It counts how the rounds end, who wins and how long they take, for soak tests and benchmarks.
// SIGINT, SIGTERM and SIGHUP stop a run in Main at the end of the frame, with its figures so far.
class Simulator {
  public:
    struct Settings {
        int rounds = 100;
        uint64_t seed = 1;
        int players = 3;
        Enums::GameMode mode = Enums::GameMode::Knock;
        int bet = 100;
        // A round that has not reached the score board after this much game time fails.
        double roundBoundSeconds = 900;
        // When set, PNG pictures of the last round: the table at the start of the human's first
        // turn, and the score board once its count-up has ended.
        std::string turnShot;
        std::string boardShot;
        // When set, the table half a second after the last round has ended (its banner on it).
        std::string endShot;
        int shotWidth = 1280, shotHeight = 720;
        // Main only: stored as the player's language before the first round (the pictures are drawn
        // in it); empty: the player's own, English for one who has not chosen.
        std::string language;
        // Main only: the data folder to play in (its player's balance carries over and changes);
        // empty: a new folder of the simulator's own, removed at exit.
        std::string dataDir;
        // Main only: the debug log on standard error.
        bool log = false;
        // The human's seat played by the expert policy instead of the simple autoplayer; each bot
        // by the expert policy instead of its own rules.
        bool expertHuman = false;
        // Bot 1 and bot 2.
        std::array<bool, 2> expertBots{};
        // Main only: when above 0, this many runs of `rounds` rounds each, seeds seed, seed + 1, ...,
        // each from a new player's coins at the boot value the quick starts choose for the balance,
        // never topped up: a run ends when the balance cannot cover the boot.
        int runs = 0;
        // Play only: the economy of one such run (the boot follows the balance, no top-ups).
        bool economy = false;
    };

    // How a round ended, in the order the summary prints them.
    enum class End { Tonk, AutoTonk, KnockWon, KnockUndercut, AutoKnock, Count };

    struct Summary {
        int rounds = 0;
        std::array<int, static_cast<size_t>(End::Count)> ends{};
        // Wins per player id (index 0 unused; the last id is the human).
        std::array<int, 4> wins{};
        long long turns = 0;
        long long frames = 0;
        int balance = 0;
        // Times the balance was topped up because it could not cover the boot.
        int topUps = 0;
        double cpuSeconds = 0;
        // Time spent in the per-frame checks (part of cpuSeconds; timed on the monotonic clock).
        double checkCpuSeconds = 0;
        long peakResidentKb = 0;
        // Resident memory after the first tenth of the rounds and at the end.
        long residentEarlyKb = 0;
        long residentEndKb = 0;
        // Empty on success; otherwise what failed, naming the round and the seed.
        std::string failure;
        // The signal (SIGINT, SIGTERM, SIGHUP) that stopped the run early, or 0.
        int stoppedBy = 0;
        // The economy of each run (one entry per run; a single run without --runs leaves them empty):
        // the balance after 100 and 1000 rounds (or when it went broke before), and the rounds
        // played until broke (0: it never was).
        std::vector<int> balanceAt100, balanceAt1000, roundsUntilBroke;
        bool ok() const { return failure.empty(); }
    };

    // Plays the rounds in an engine that is already set up headless with an open settings store
    // (the program's Main does that; tests use their fixture). Registers the table scene.
    static Summary Play(const Settings& settings);

    // The whole simulation as the program runs it: the data folder (settings.dataDir, or a scratch
    // folder of its own, see ScratchFolder) and its store, the headless engine, Play, the summary on
    // out. Returns the exit code: 0; 1 when the folder cannot be used, an invariant broke or a round
    // did not end; 128 + the signal when SIGINT, SIGTERM or SIGHUP stopped it.
    static int Main(const Settings& settings, std::FILE* out);

    // settings.runs runs of the economy, one after another in the same engine, their figures added up.
    static Summary PlayRuns(const Settings& settings);

    static std::string Format(const Settings& settings, const Summary& summary);
    // The coin trajectory lines of a summary of runs.
    static std::string FormatEconomy(const Settings& settings, const Summary& summary);
    static const char* EndName(End end);
};
