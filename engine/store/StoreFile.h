#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

// Small facts about the settings store's database file that the store and its copy both need.
class StoreFile {
  public:
    // Whether the header's file format versions (bytes 18 and 19: 1 for a rollback journal, 2 for
    // WAL) are ones SQLite writes; true for a file too short to have a header. SQLite opens a file
    // of a newer write version quietly read-only.
    static bool FormatVersionsKnown(const std::filesystem::path& file);
    // Runs a statement that answers with one text row (a pragma) and returns that text; "" on
    // failure, with *rc set and *message saying why.
    static std::string PragmaText(sqlite3* db, const char* sql, int* rc, std::string* message);
    // "ok" when the open database passes SQLite's full integrity check, else what is wrong first.
    static std::string Integrity(sqlite3* db, int* rc, std::string* message);
    // An SQLite URI that opens the file as it stands, read-only, without its WAL side files.
    static std::string ImmutableUri(const std::filesystem::path& file);
};

}  // namespace engine
