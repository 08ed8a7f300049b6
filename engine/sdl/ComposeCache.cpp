/*
 * Works out a folder for Xlib's compose table and names it in the environment while the guard
 * lives. The guard has to exist before the X input method opens, because the variable is of no use
 * after that.
 */
#include "engine/sdl/ComposeCache.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {
constexpr const char* kVariable = "XCOMPOSECACHE";

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    // The error code form reports a missing or unreadable path as false instead of throwing.
    return std::filesystem::is_directory(path, ec);
}
}  // namespace

std::optional<std::string> ComposeCache::FolderFor(const Environment& env) {
    if (env.superuser || env.variable)
        return std::nullopt;
    const bool hasHome = env.home && *env.home == '/';
    if (IsFolder(env.systemFolder) ||
        (hasHome && IsFolder(std::filesystem::path(env.home) / ".compose-cache")))
        return std::nullopt;
    // The XDG base directories: a relative XDG_CACHE_HOME is to be ignored.
    std::filesystem::path cache;
    if (env.cacheHome && *env.cacheHome == '/')
        cache = env.cacheHome;
    else if (hasHome)
        cache = std::filesystem::path(env.home) / ".cache";
    else
        return std::nullopt;
    // With HOME as /home/u and no XDG_CACHE_HOME this gives /home/u/.cache/tonk/compose.
    return (cache / "tonk" / "compose").string();
}

ComposeCache::ComposeCache() {
    Environment env;
    env.variable = std::getenv(kVariable);
    env.home = std::getenv("HOME");
    env.cacheHome = std::getenv("XDG_CACHE_HOME");
    env.superuser = geteuid() == 0;
    std::optional<std::string> folder = FolderFor(env);
    if (!folder)
        return;
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (!IsFolder(*folder))
        return;  // no cache, as before
    set_ = setenv(kVariable, folder->c_str(), 1) == 0;
}

ComposeCache::~ComposeCache() {
    // Removing the variable restores the earlier state, since FolderFor names a folder only when
    // it was unset.
    if (set_)
        unsetenv(kVariable);
}

}  // namespace engine
