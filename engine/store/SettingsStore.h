#pragma once

#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The settings store: a typed key-value table (int, float, string) in one SQLite database file.
// Every write is its own committed transaction in WAL mode with synchronous=NORMAL, so a value is
// kept once the setter returns, even if the process is killed right after. A key that was never
// written, or that holds a value of another type, reads as the default of the type asked for.
// A file that is not a database, or a damaged one, is moved aside and a fresh store is made.
// All access is from the main thread.
class SettingsStore {
  public:
    // Opens (or creates) the database at `file` and makes it the current instance, closing the
    // previous one. On failure returns false, sets *error (when given) and leaves no file store
    // open: Instance() then serves an in-memory store.
    static bool Open(const std::filesystem::path& file, std::string* error);
    // Closes the current file store; Instance() then serves a fresh in-memory store.
    static void Close();
    // True while a file store is open.
    static bool IsOpen();
    // The current store; an in-memory one when no file is open, so callers never crash.
    // Do not keep the reference across Open() or Close().
    static SettingsStore& Instance();

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // True if the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // The database file; empty for the in-memory store.
    const std::filesystem::path& File() const { return file_; }

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

  private:
    enum class Kind { Int = 1, Float = 2, String = 3 };

    SettingsStore() = default;

    // Opens `file` (":memory:" when empty); returns an SQLite result code and sets *message.
    int Connect(const std::filesystem::path& file, std::string* message);
    void Disconnect();
    // Looks the key up; on a row of the wanted kind leaves `lookup_` on it and returns true.
    // The caller resets `lookup_` afterwards.
    bool Find(const std::string& key, Kind kind) const;
    // Binds key and kind to `upsert_`; the caller binds the value and runs it.
    bool BindWrite(const std::string& key, Kind kind);
    // Steps a write statement to its end, logging a failure.
    void Run(sqlite3_stmt* statement, const char* what, const std::string& key);
    void Report(const char* what, const std::string& key) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    // Prepared once per connection and reset after each use.
    sqlite3_stmt* lookup_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace engine
