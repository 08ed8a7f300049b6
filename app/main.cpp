// The tonk program: parses the command line and runs the game in a window, or renders a
// screenshot headless.
#include <cstdio>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/RunStats.h"

int main(int argc, char** argv) {
    RunStats::MarkStart();
    Options options;
    std::string error;
    if (!options.Parse(argc, argv, &error)) {
        std::fprintf(stderr, "tonk: %s\n%s", error.c_str(), Options::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Options::Usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("tonk %s\n", TONK_VERSION);
        return 0;
    }
    if (options.screenshot)
        return GameApp::RunScreenshot(options);
    return GameApp::RunWindow(options);
}
