/*
 * Keeps a second program out of a data folder by holding flock() on a file inside it. The
 * descriptor, the process id and the folder form one shared state: a descriptor of -1 means no
 * lock, and closing it gives the lock up. Acquire and Held first drop a state inherited through
 * fork(). The text in the file serves messages only.
 */
#include "engine/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

int lockFd = -1;
pid_t lockPid = 0;
fs::path lockedDir;

// A child made with fork() shares its parent's lock rather than holding one of its own.
void ForgetInherited() {
    // Closing the child's copy leaves the parent's lock in place, because flock() ends only when
    // the last descriptor of that open file is closed.
    if (lockFd >= 0 && lockPid != ::getpid()) {
        ::close(lockFd);
        lockFd = -1;
        lockedDir.clear();
    }
}

bool Fail(std::string* error, const std::string& message) {
    if (error != nullptr)
        *error = message;
    return false;
}

// The process id written by the holder, or an empty string.
std::string HolderPid(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return "";
    std::string pid(text, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    // "4312\n" gives "4312"; text with anything but digits gives an empty string, and the message
    // then omits the process.
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

}  // namespace

bool FolderLock::Acquire(const fs::path& dir, std::string* error, bool* heldElsewhere) {
    if (heldElsewhere != nullptr)
        *heldElsewhere = false;
    ForgetInherited();
    if (lockFd >= 0 && lockedDir == dir)
        return true;
    // Asking for another folder gives up the one held, even if the new lock then fails.
    Release();
    const fs::path file = dir / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // flock() also works on a read-only descriptor, so a lock file that cannot be written can
    // still be locked, though without recording the process id.
    if (fd < 0)
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "cannot make the lock file " + file.string() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before reading the holder's id, which may change errno.
        int why = errno;
        std::string pid = HolderPid(fd);
        ::close(fd);
        if (why != EWOULDBLOCK)
            return Fail(error, "cannot lock " + file.string() + ": " + std::strerror(why));
        if (heldElsewhere != nullptr)
            *heldElsewhere = true;
        return Fail(error, "the game is already running with the data folder " + dir.string() +
                               (pid.empty() ? "" : " (process " + pid + ")") +
                               "; close it first, or give another folder with --data-dir");
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, because "87\n" written over "4312\n" would leave "87\n2\n".
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    lockFd = fd;
    lockPid = ::getpid();
    lockedDir = dir;
    return true;
}

void FolderLock::Release() {
    if (lockFd < 0)
        return;
    ::close(lockFd);
    lockFd = -1;
    lockedDir.clear();
}

const fs::path& FolderLock::Held() {
    ForgetInherited();
    return lockedDir;
}

}  // namespace engine
