#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/store/StoreNotice.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The settings store: a typed key-value table (int, float, string) in one SQLite database file.
// Every write is its own committed transaction in WAL mode with synchronous=NORMAL, so a value is
// kept once the setter returns, even if the process is killed right after; writes that belong
// together go in one StoreTransaction. A key that was never written, or that holds a value of
// another type, reads as the default of the type asked for.
// The file's integrity is checked fully when it opens. Backup() keeps a copy of the store; a
// damaged file is moved aside and the copy put in its place (or, without a sound copy, a fresh store
// is made). A file that cannot be written is opened read-only: its values read as stored, writes
// fail. Each of these raises a StoreNotice. All access is from the main thread.
// Reads are served from a mirror of the values already read or written, so that a value read every
// frame costs no SQLite statement and no file lock: writes still go to the file first and reach the
// mirror only once SQLite has taken them, and a transaction dropped or a write that failed empties
// the mirror, so it never holds what the file does not. The mirror stays true because no other
// connection changes the file while it is open: the data folder's lock keeps other processes out.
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

    // Raised with every notice as it happens (a write failure once per open store). The program
    // subscribes before Open() to put them on standard error.
    static Event<const StoreNotice&>& Noticed();
    // The notices raised since the last call, oldest first, for the game to show once each.
    static std::vector<StoreNotice> TakeNotices();

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    // Each setter returns whether the value was written (inside a transaction: so far); on false
    // the key reads as it did before.
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    // True if the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    // Writes the copy of the store that a damaged store is restored from. Skipped, returning false,
    // for the in-memory or a read-only store, inside a transaction, or when the store no longer
    // passes its integrity check (the last good copy is kept then).
    bool Backup(std::string* error = nullptr);

    // The database file; empty for the in-memory store.
    const std::filesystem::path& File() const { return file_; }
    // True when the file could be read but not written.
    bool ReadOnly() const { return readOnly_; }
    // True when the last write failed (and was not followed by one that succeeded).
    bool LastWriteFailed() const { return lastWriteFailed_; }

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

  private:
    friend class StoreTransaction;
    enum class Kind { Int = 1, Float = 2, String = 3 };

    SettingsStore() = default;

    // Opens `file` (":memory:" when empty); returns an SQLite result code and sets *message.
    int Connect(const std::filesystem::path& file, std::string* message);
    // For a file that cannot be written: opens it read-only and checks it can be read.
    int ConnectReadOnly(const std::filesystem::path& file, std::string* message);
    // Checks the whole file and prepares the statements; an SQLite result code.
    int Prepare(std::string* message);
    void Disconnect();
    // Moves the damaged file aside and puts the copy in its place, or a fresh store; says so.
    int Recover(const std::filesystem::path& file, const std::string& damage, std::string* message);
    static void Notify(StoreNotice::Kind kind, const std::string& message);

    void Begin();
    bool Commit();
    void Rollback();

    // A key's row as the getters read it: its stored kind (0 when there is no row) and its value
    // as read for that kind.
    struct Entry {
        int kind = 0;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    // The key's entry, from the mirror or else read from the file and kept; nullptr when the file
    // could not be read (nothing is kept then).
    const Entry* Lookup(const std::string& key) const;
    // Keeps what a write that SQLite took leaves in the key's row.
    void Remember(const std::string& key, Entry entry);
    // Binds key and kind to `upsert_`; the caller binds the value and runs it.
    bool BindWrite(const std::string& key, Kind kind);
    // Steps a write statement to its end; on failure reports it and returns false.
    bool Run(sqlite3_stmt* statement, const char* what, const std::string& key);
    // Whether a write may run now: not after a failed write in the open transaction.
    bool MayWrite();
    // Marks a failed write, logs it and, the first time for this store, raises a notice.
    void WriteFailed(const char* what, const std::string& key);
    void Report(const char* what, const std::string& key) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    bool lastWriteFailed_ = false;
    bool writeFailureNoticed_ = false;
    // Open transactions (nested ones count) and whether a write inside them failed.
    int depth_ = 0;
    bool transactionFailed_ = false;
    // Prepared once per connection and reset after each use.
    sqlite3_stmt* lookup_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    // Keys read or written so far, with what the file holds for them (see the class comment).
    mutable std::unordered_map<std::string, Entry> mirror_;
};

}  // namespace engine
