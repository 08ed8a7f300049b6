/*
 * Searches for the folder on the first Path() call and keeps the result, so later changes to the
 * environment go unnoticed until SetPath() with an empty path drops it.
 */
#include "engine/store/ResourceFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

// The data folder relative to the program's own folder, as the build lays out an install.
#ifndef TONK_DATA_FROM_BIN
#define TONK_DATA_FROM_BIN "../share/tonk"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& Chosen() {
    static std::optional<fs::path> chosen;
    return chosen;
}

fs::path Search() {
    // Taken as it stands, whether the folder exists or not; an empty value counts as unset.
    if (const char* env = std::getenv("TONK_RESOURCES"); env != nullptr && env[0] != '\0')
        return fs::path(env);
    std::error_code ec;
    fs::path installed;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // By default /opt/bin/tonk gives /opt/bin/../share/tonk, reduced to /opt/share/tonk by
        // text alone.
        installed = (exe.parent_path() / TONK_DATA_FROM_BIN).lexically_normal();
        if (fs::is_directory(installed, ec))
            return installed;
    }
#ifdef TONK_BUILT_RESOURCE_DIR
    return fs::path(TONK_BUILT_RESOURCE_DIR);
#else
    // Empty only when the link could not be read; the relative path then counts from the working
    // directory.
    return installed.empty() ? fs::path(TONK_DATA_FROM_BIN) : installed;
#endif
}

}  // namespace

const fs::path& ResourceFolder::Path() {
    if (!Chosen())
        Chosen() = Search();
    // Refers to the kept value itself, so a later SetPath() changes or ends it.
    return *Chosen();
}

void ResourceFolder::SetPath(const fs::path& dir) {
    if (dir.empty())
        Chosen().reset();
    else
        Chosen() = dir;
}

}  // namespace engine
