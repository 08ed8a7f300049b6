#pragma once
#include <cstdint>

#include "app/Options.h"
#include "app/ProgramServices.h"

// Wires the program together (once ProgramData has read the game's data and the service settings):
// the data folder and settings store, the log switch, the services (ProgramServices), the random seed, the
// art, the backend and the user-interface layer, the scenes; then runs the frame loop.
class GameApp {
  public:
    // The scene started when none is asked for, once the game registers it.
    static constexpr const char* kFirstScene = "MainMenu";

    // The game in a window, until it quits. Returns the process exit code.
    static int RunWindow(const Options& options);
    // Headless: runs the first scene for options.frames frames and writes a PNG. Exit code.
    static int RunScreenshot(const Options& options);
    // Writes the program's icon, size pixels square, as a PNG file. Exit code.
    static int WriteIcon(const std::string& path, int size);

  private:
    // Everything both modes share before a backend is installed, the services for the screen
    // included; false after printing why.
    static bool Prepare(const Options& options, ProgramServices::Screen screen);
    // Registers the game's scenes and the demo's.
    static void RegisterScenes();
    // Writes a new player's values; a table asked for on the command line becomes the menu's
    // quick start, started through the menu's coin check once a language is stored.
    static void ChooseTable(const Options& options);
    // Makes the scene controller (which fixes the run settings) and loads the first scene.
    static bool StartFirstScene(const Options& options);
    // The scene to start: --scene, the demo with --demo, the first game scene, else the demo.
    static std::string FirstScene(const Options& options);
    // In a window run, a second program refused its data folder says so in a window message too,
    // in the language asked for with --language, else the desktop's (its locale), else English:
    // the player's own is in the store, which only the first program may open.
    static void TellRefusalInAWindow(const Options& options);
    // Opens the picture cache (engine::PictureCache) in the user's cache folder, for a window on a
    // display: a few starts' screens at the largest window sizes. The menu's and the table's come to
    // 72 MB at 1280 x 720 and 2560 x 1440 together (a full-window picture at the larger is 14.7 MB);
    // within 64 MB each start at one size let the other size's go, and both started cold.
    static void KeepPictures();
    static constexpr uint64_t kKeptPictureBytes = 128ull << 20;
    static void Finish();
};
