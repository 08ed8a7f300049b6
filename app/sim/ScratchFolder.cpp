/*
 * Makes a private folder for one run and deletes it on destruction, first sweeping out those whose
 * owner has died. The owner's process id is part of the folder name, so the sweep needs no other
 * record to decide what may go.
 */
#include "app/sim/ScratchFolder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The process id in a folder name tonk-simulate-<pid>-<random> (or tonk-simulate-<pid>, as earlier
// versions named it), or 0 when the name is not one.
pid_t OwnerOf(std::string_view name) {
    const std::string_view prefix = ScratchFolder::kPrefix;
    if (name.substr(0, prefix.size()) != prefix)
        return 0;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // "tonk-simulate-123-ab" gives 123, while "tonk-simulate-12x" gives 0.
    if (ec != std::errc() || pid <= 0 || (end != name.data() + name.size() && *end != '-'))
        return 0;
    return pid;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        error_ = "no temporary folder for the simulation: " + ec.message();
        return;
    }
    RemoveLeftovers(temp);
    std::string pattern = (temp / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ =
            "cannot create a folder for the simulation in " + temp.string() + ": " + std::strerror(errno);
        return;
    }
    // Set only on success; an empty path_ makes the destructor delete nothing.
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty())
        return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

int ScratchFolder::RemoveLeftovers(const fs::path& tempDir) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(tempDir, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = OwnerOf(it->path().filename().string());
        if (owner == 0 || owner == ::getpid())
            continue;
        std::error_code statusError;
        // symlink_status does not follow links, so a link with a matching name is left alone.
        if (!fs::is_directory(it->symlink_status(statusError)))
            continue;
        // A process that exists but is not ours to signal (EPERM) is still running.
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code removeError;
        // On error remove_all returns the largest uintmax_t, which is also above 0, so the error
        // code is tested too.
        if (fs::remove_all(it->path(), removeError) > 0 && !removeError)
            ++removed;
    }
    return removed;
}
