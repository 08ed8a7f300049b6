#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the tonk program.
struct Options {
    bool help = false;
    bool version = false;
    bool log = false;
    std::optional<std::string> dataDir;
    // Stored as the player's language before the first scene: "English", "Hindi" or "Gujarati".
    std::optional<std::string> language;
    // The folder of the game's own data files, instead of the one found by default.
    std::optional<std::string> resources;
    // The service settings file (ad ids, server addresses, store links), instead of services.json
    // in the resource folder.
    std::optional<std::string> services;
    // Write the program's icon to this PNG, iconSize pixels square, and exit.
    std::optional<std::string> writeIcon;
    int iconSize = 256;
    std::optional<uint64_t> seed;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool demo = false;
    // Headless: render the first scene to this PNG after `frames` frames and exit.
    std::optional<std::string> screenshot;
    int frames = 30;
    // Headless screenshot: check how every label of each picture fits, and append the faults (and
    // a line per picture checked) to this file.
    std::optional<std::string> textReport;
    std::optional<std::string> scene;
    bool stats = false;
    // Headless: play this many rounds of the table with an autoplayer and print a summary.
    std::optional<int> simulate;
    // The table's seats (2 or 3) and whether knocking is allowed.
    int players = 3;
    bool noKnock = false;
    // The stake of every seat; unset: the boot value for the player's balance.
    std::optional<int> boot;
    // The simulator's player for the human's seat (the simple autoplayer, or the expert policy), the
    // bots' strength, and the number of runs from a new player's coins at the quick starts' boot
    // values (unset: one run at a fixed boot, topped up when short).
    bool expertHuman = false;
    // Bot 1 and bot 2.
    std::array<bool, 2> expertBots{};
    std::optional<int> runs;
    // Headless screenshot: what the player does after the first frames, in order, each followed by
    // `frames` frames again: a finger's tap at a point of a 1280 x 720 picture (from its top left),
    // the mouse moved to such a point with no button down (point), the back key, or a key of the
    // keyboard (a letter, ?, an arrow, a page key, Home, End, Space or Enter, as the engine gives it).
    struct Action {
        bool back = false;
        bool point = false;
        char key = 0;
        int x = 0, y = 0;
    };
    std::vector<Action> actions;
    // Any of --players, --mode, --boot was given: the table opens at once, as a menu quick start.
    bool quickStart = false;

    // Fills the fields from argv; on a bad argument returns false and says why in error.
    bool Parse(int argc, char** argv, std::string* error);
    static std::string Usage();
};
