// The tonk program: parses the command line and runs the game.
#include <cstdio>

#include "app/Options.h"

int main(int argc, char** argv) {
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
    return 0;
}
