#pragma once

// The program's composition root for the platform services: the one place that chooses what the
// engine's services are while the program runs (the date clock, picture picker, notifications,
// link opener, purchasing, ad networks and clipboard). The screenshot mode and the demo scenes run
// on the same ones.
class ProgramServices {
  public:
    // Where the program draws: in a window, with the system clipboard; or headless, with a
    // clipboard in memory.
    enum class Screen { Window, Headless };

    // Installs every service. Called once the service settings are loaded (the ad networks are made
    // from them on first use), before any scene starts.
    static void Install(Screen screen);
};
