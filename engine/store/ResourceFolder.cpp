/*
 * Finds the folder of read-only data files and remembers it. The first Path call searches and
 * later ones reuse the result, until SetPath replaces or clears it.
 */
#include "engine/store/ResourceFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#ifndef TONK_BUILT_RESOURCE_DIR
#define TONK_BUILT_RESOURCE_DIR "data"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& Chosen() {
    static std::optional<fs::path> chosen;
    return chosen;
}

fs::path Search() {
    if (const char* env = std::getenv("TONK_RESOURCES"); env != nullptr && env[0] != '\0')
        return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The two parent steps drop the program name and its folder: /opt/x/bin/tonk leads to
        // /opt/x/share/tonk.
        fs::path installed = exe.parent_path().parent_path() / "share" / "tonk";
        if (fs::is_directory(installed, ec))
            return installed;
    }
    return fs::path(TONK_BUILT_RESOURCE_DIR);
}

}  // namespace

const fs::path& ResourceFolder::Path() {
    if (!Chosen())
        Chosen() = Search();
    return *Chosen();
}

void ResourceFolder::SetPath(const fs::path& dir) {
    if (dir.empty())
        Chosen().reset();
    else
        Chosen() = dir;
}

}  // namespace engine
