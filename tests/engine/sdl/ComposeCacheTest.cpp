/*
 * Checks which folder, if any, is chosen to hold a compose cache. The choice takes its input from
 * an Environment that the test fills in, so the cases need not touch the variables or the user of
 * the running process. What exists on disk counts too, so temporary folders play the home and the
 * system cache.
 */
#include "engine/sdl/ComposeCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/engine/store/TempDir.h"

namespace {

using engine::ComposeCache;
using engine::storetest::TempDir;

TEST(ComposeCacheTest, AFolderOfTheGamesCacheOnlyWhereXlibWouldKeepNoneOfItsOwn) {
    TempDir home, homeWithCache, system;
    std::filesystem::create_directory(homeWithCache / ".compose-cache");
    // The table below keeps bare pointers into these strings, so they have to stay alive and
    // unchanged until the loop is done.
    const std::string h = home.Path().string(), hc = homeWithCache.Path().string();
    // The first path is not created, which is how a row says that the system has no cache folder.
    const std::string none = (home / "no-system-cache").string(), sys = system.Path().string();
    const std::string xdg = (home / "xdg").string();
    const std::string inHome = h + "/.cache/tonk/compose", inXdg = xdg + "/tonk/compose";
    struct Case {
        const char* what;
        // A null pointer means the variable is not set, which is not the same as set but empty.
        const char* variable;
        const char* home;
        const char* cacheHome;
        bool superuser;
        const char* systemFolder;
        const char* folder;  // null: none
    };
    const Case cases[] = {
        {"a home of its own", nullptr, h.c_str(), nullptr, false, none.c_str(), inHome.c_str()},
        {"the XDG cache", nullptr, h.c_str(), xdg.c_str(), false, none.c_str(), inXdg.c_str()},
        {"a relative XDG cache is ignored", nullptr, h.c_str(), "cache", false, none.c_str(), inHome.c_str()},
        {"the user's choice", "/somewhere", h.c_str(), nullptr, false, none.c_str(), nullptr},
        {"the user's choice of none", "", h.c_str(), nullptr, false, none.c_str(), nullptr},
        {"the system's cache", nullptr, h.c_str(), nullptr, false, sys.c_str(), nullptr},
        {"the home's cache", nullptr, hc.c_str(), nullptr, false, none.c_str(), nullptr},
        {"no cache for the superuser", nullptr, h.c_str(), nullptr, true, none.c_str(), nullptr},
        {"no home", nullptr, nullptr, nullptr, false, none.c_str(), nullptr},
        {"no home but an XDG cache", nullptr, nullptr, xdg.c_str(), false, none.c_str(), inXdg.c_str()},
    };
    for (const Case& c : cases) {
        ComposeCache::Environment env;
        env.variable = c.variable;
        env.home = c.home;
        env.cacheHome = c.cacheHome;
        env.superuser = c.superuser;
        env.systemFolder = c.systemFolder;
        std::optional<std::string> expected;
        // Building a std::string from a null pointer is undefined, so a row without a folder
        // leaves the optional empty.
        if (c.folder)
            expected = c.folder;
        EXPECT_EQ(ComposeCache::FolderFor(env), expected) << c.what;
    }
}

}  // namespace
