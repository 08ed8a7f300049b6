#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Whole-file reads and writes for the small files the game keeps. A write never leaves half a file:
// the bytes go to a temporary file beside the target, are flushed to the disk, and the temporary
// file is then renamed over the target, so after a crash at any moment the target holds either its
// old content or the new one. A read refuses files larger than its limit instead of loading them.
class AtomicFile {
  public:
    // The name of the temporary file a write of `file` uses (a stale one is replaced by the next write).
    static std::filesystem::path TempPathFor(const std::filesystem::path& file);

    // Replaces the content of `file` with `bytes`. On failure the old file is untouched, the
    // temporary file is removed, and false is returned with *error (when given) saying why.
    static bool Write(const std::filesystem::path& file, const std::string& bytes, std::string* error);
    // Reads the whole file into *out. False (with *error) when it is missing, unreadable, not a
    // regular file, or larger than maxBytes; *out is then untouched.
    static bool Read(const std::filesystem::path& file, size_t maxBytes, std::string* out,
                     std::string* error);
};

}  // namespace engine
