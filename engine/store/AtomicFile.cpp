/*
 * Replaces whole files in one step and reads them back under a size limit. A write runs in a fixed
 * order: fill a temporary file beside the target, flush it, close it, rename it over the target,
 * then flush the folder. A failure up to and including the rename leaves the target as it was. The
 * temporary name depends on the target alone, so writes to one target must not overlap.
 */
#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The error code comes in as a value because close() and unlink() on the way out may change errno.
bool Fail(std::string* error, const std::string& what, int err) {
    if (error != nullptr)
        *error = what + ": " + std::strerror(err);
    return false;
}

// Writes every byte, resuming after short writes and interrupted calls.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // After a short write of 4096 out of 10000 bytes, the next round writes the remaining 5904
        // from offset 4096.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Flushes the folder's entry list, so the rename itself survives a power loss.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder. Failure is
    // ignored, since the rename has already taken effect.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

fs::path AtomicFile::TempPathFor(const fs::path& file) {
    fs::path temp = file;
    // Appending keeps a.json and a.txt apart as a.json.tmp and a.txt.tmp, and stays in the
    // target's folder, as rename() cannot cross file systems.
    temp += ".tmp";
    return temp;
}

bool AtomicFile::Write(const fs::path& file, const std::string& bytes, std::string* error) {
    if (file.empty())
        return Fail(error, "no file name", EINVAL);
    const fs::path temp = TempPathFor(file);
    // O_TRUNC replaces what a write that crashed earlier left behind.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Fail(error, "cannot create " + temp.string(), errno);
    // The flush must precede the rename, or a power loss could leave the target's name on content
    // that never reached the disk.
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + temp.string(), err);
    }
    // close() may report a delayed write error, so it is checked while the old file still exists.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + temp.string(), err);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace " + file.string(), err);
    }
    SyncFolder(file.parent_path());
    return true;
}

bool AtomicFile::Read(const fs::path& file, size_t maxBytes, std::string* out, std::string* error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "cannot open " + file.string(), errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        ::close(fd);
        return Fail(error, "cannot read " + file.string(), err);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(error, file.string() + " is not a file", EINVAL);
    }
    // Turned away before anything is loaded; a file of exactly maxBytes passes both here and in
    // the loop.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return Fail(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes", EFBIG);
    }
    // Collected apart from *out, which is assigned only once the end of the file is reached.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            return Fail(error, "cannot read " + file.string(), err);
        }
        if (n == 0)
            break;
        // The file may grow while it is read: the limit holds for what is read, not only the size seen.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return Fail(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes",
                        EFBIG);
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    *out = std::move(bytes);
    return true;
}

}  // namespace engine
