#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

// The files beside the settings store: the copy of the last good store ("<file>.backup"), written
// from the image of the store SQLite gives in one read (or page by page where it gives none) and
// put back when the store is found damaged, and the damaged files moved aside under
// "<file>.corrupt-<date>-<time>".
class StoreBackup {
  public:
    // Where the copy of `file` is kept.
    static std::filesystem::path CopyOf(const std::filesystem::path& file);
    // Writes the open database `db` to `target`: first to a file beside it, then renamed over it,
    // so what was there stays whole until the new file is. False with *error on failure.
    static bool Write(sqlite3* db, const std::filesystem::path& target, std::string* error);
    // Checks `copy` fully and, when it is a sound settings store, writes it as the new `file`
    // (which must not exist). False with *error (what is wrong with the copy) otherwise.
    static bool Restore(const std::filesystem::path& copy, const std::filesystem::path& file,
                        std::string* error);
    // Renames a damaged database out of the way, with its journal files (a stale journal left
    // beside a fresh database would be replayed into it). Sets *movedTo, or *error on failure.
    static bool MoveAside(const std::filesystem::path& file, std::filesystem::path* movedTo,
                          std::string* error);
};

}  // namespace engine
