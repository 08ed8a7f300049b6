/*
 * Picks the program's data folder, proves that it can be written, and builds paths inside it. Init
 * takes the override or a folder derived from the environment, normalises and creates it, and
 * writes a probe file before storing the result. Path and File only read that stored path, so Init
 * must succeed first.
 */
#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Set only after every check in Init has passed, so empty means that no folder is ready.
fs::path chosen;

// The XDG data home: $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
std::optional<fs::path> DataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg);
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share";
    }
    return std::nullopt;
}

bool Fail(std::string* error, const std::string& message) {
    if (error != nullptr) {
        *error = message;
    }
    return false;
}

}  // namespace

bool DataFolder::Init(const std::optional<fs::path>& overrideDir, std::string* error) {
    // Cleared first, so a failed second call does not leave the earlier folder in use.
    chosen.clear();
    fs::path dir;
    if (overrideDir.has_value()) {
        if (overrideDir->empty()) {
            return Fail(error, "data folder: an empty path was given");
        }
        std::error_code ec;
        // Fixed against the current directory now, so a later chdir() cannot shift the folder.
        dir = fs::absolute(*overrideDir, ec);
        if (ec) {
            return Fail(error, "data folder " + overrideDir->string() + ": " + ec.message());
        }
    } else {
        std::optional<fs::path> home = DataHome();
        if (!home.has_value()) {
            return Fail(error, "data folder: neither XDG_DATA_HOME nor HOME is set");
        }
        dir = *home / "tonk";
    }
    // Works on the text alone: /a/b/../c becomes /a/c, and symbolic links are not resolved.
    dir = dir.lexically_normal();

    std::error_code ec;
    bool created = fs::create_directories(dir, ec);
    if (ec) {
        return Fail(error, "cannot create data folder " + dir.string() + ": " + ec.message());
    }
    if (!fs::is_directory(dir, ec)) {
        return Fail(error, "data folder " + dir.string() + " is not a folder");
    }
    // A folder that already existed keeps the permissions it has.
    if (created) {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }

    // Permission bits do not tell the whole story (read-only mounts, root, ACLs): try it.
    fs::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Fail(error, "data folder " + dir.string() + " is not writable: " + std::strerror(errno));
    }
    bool wrote = ::write(fd, "x", 1) == 1;
    // Kept before close() and the removal of the probe can overwrite it.
    int writeErrno = errno;
    ::close(fd);
    fs::remove(probe, ec);
    if (!wrote) {
        return Fail(error, "data folder " + dir.string() + " is not writable: " + std::strerror(writeErrno));
    }
    chosen = dir;
    return true;
}

const fs::path& DataFolder::Path() {
    return chosen;
}

fs::path DataFolder::File(const std::string& name) {
    // The explicit length 3 keeps the NUL byte in the set; a name holding one would be cut short
    // by system calls. "save.json" passes, "a/b" gives an empty path.
    if (chosen.empty() || name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        return {};
    }
    return chosen / name;
}

}  // namespace engine
