#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "engine/store/StoreBackup.h"
#include "engine/store/StoreFile.h"

#include <limits>
#include <memory>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<SettingsStore> current;
// Notices not yet taken by the game; a few are enough to tell the player what happened.
std::vector<StoreNotice> pending;
constexpr size_t kMaxPending = 16;

// Resets a cached statement and drops its bindings when the scope ends, so it is ready for reuse.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        if (statement != nullptr) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
};

// Whether a failure to open a file means the file itself is bad. A plain SQLITE_ERROR there comes
// from what the file holds (an unknown format in its header, a schema that does not parse), not
// from the system: a busy, locked, full or unreadable file gives other codes.
bool IsDamaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

int Exec(sqlite3* db, const char* sql, std::string* message) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *message = sqlite3_errmsg(db);
    }
    return rc;
}

}  // namespace

bool SettingsStore::Open(const fs::path& file, std::string* error) {
    Close();
    std::string failure;
    if (file.empty()) {
        failure = "cannot open settings store: no file given";
    } else {
        std::unique_ptr<SettingsStore> store(new SettingsStore);
        std::string message;
        std::error_code ec;
        int rc = SQLITE_OK;
        if (!fs::exists(file, ec) && fs::exists(StoreBackup::CopyOf(file), ec)) {
            // Lost between being moved aside and restored, or removed by hand: the copy is the store.
            rc = store->Recover(file, "", &message);
        } else {
            rc = store->Connect(file, &message);
            if (IsDamaged(rc)) {
                store->Disconnect();
                rc = store->Recover(file, message, &message);
            }
        }
        if (rc == SQLITE_OK) {
            current = std::move(store);
            if (current->readOnly_)
                Notify(StoreNotice::Kind::ReadOnly, "settings store " + file.string() +
                                                        " is read-only: the game shows what it holds, but "
                                                        "changes will not be kept");
            return true;
        }
        failure = "cannot open settings store " + file.string() + ": " + message;
    }
    Notify(StoreNotice::Kind::Unavailable, "settings will not be kept: " + failure);
    if (error != nullptr) {
        *error = failure;
    }
    return false;
}

int SettingsStore::Recover(const fs::path& file, const std::string& damage, std::string* message) {
    std::error_code ec;
    const fs::path copy = StoreBackup::CopyOf(file);
    std::string what = "settings store " + file.string() + " was missing";
    if (!damage.empty()) {
        fs::path movedTo;
        std::string moveError;
        if (!StoreBackup::MoveAside(file, &movedTo, &moveError)) {
            *message = damage + "; " + moveError;
            return SQLITE_CORRUPT;
        }
        what = "settings store " + file.string() + " is damaged (" + damage + "); moved it to " +
               movedTo.string();
    }
    std::string copyProblem;
    bool restored = StoreBackup::Restore(copy, file, &copyProblem);
    int rc = restored ? Connect(file, message) : SQLITE_OK;
    if (restored && IsDamaged(rc)) {
        Disconnect();
        copyProblem = "the copy is damaged (" + *message + ")";
        restored = false;
        fs::remove(file, ec);
    }
    if (restored) {
        if (rc == SQLITE_OK)
            Notify(StoreNotice::Kind::Restored, what + " and restored the last good copy, " + copy.string());
        return rc;
    }
    if (fs::exists(copy, ec)) {
        fs::path copyMovedTo;
        std::string moveError;
        if (StoreBackup::MoveAside(copy, &copyMovedTo, &moveError))
            what += "; " + copyProblem + ", moved it to " + copyMovedTo.string();
        else
            what += "; " + copyProblem + ", " + moveError;
    }
    rc = Connect(file, message);
    if (rc == SQLITE_OK)
        Notify(StoreNotice::Kind::StartedAfresh, what + " and started a fresh store");
    return rc;
}

void SettingsStore::Notify(StoreNotice::Kind kind, const std::string& message) {
    Debug::LogError(message);
    StoreNotice notice{kind, message};
    if (pending.size() < kMaxPending)
        pending.push_back(notice);
    Noticed().Invoke(notice);
}

Event<const StoreNotice&>& SettingsStore::Noticed() {
    static Event<const StoreNotice&> noticed;
    return noticed;
}

std::vector<StoreNotice> SettingsStore::TakeNotices() {
    return std::exchange(pending, {});
}

void SettingsStore::Close() {
    current.reset();
}

bool SettingsStore::IsOpen() {
    return current != nullptr && !current->file_.empty();
}

SettingsStore& SettingsStore::Instance() {
    if (current == nullptr) {
        current.reset(new SettingsStore);
        std::string message;
        if (current->Connect({}, &message) != SQLITE_OK) {
            // Every call then reads defaults and drops writes; still no crash.
            Debug::LogError("cannot open in-memory settings store: " + message);
            current->Disconnect();
        }
    }
    return *current;
}

SettingsStore::~SettingsStore() {
    Disconnect();
}

int SettingsStore::Connect(const fs::path& file, std::string* message) {
    const bool inMemory = file.empty();
    readOnly_ = false;
    if (!inMemory && !StoreFile::FormatVersionsKnown(file)) {
        // SQLite would open such a file quietly read-only, and every write would then fail.
        *message = "the file's header gives a format version SQLite does not write";
        return SQLITE_CORRUPT;
    }
    int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return rc;
    }
    file_ = file;
    sqlite3_busy_timeout(db_, 2000);
    if (!inMemory) {
        if (sqlite3_db_readonly(db_, "main") == 1) {
            Disconnect();
            return ConnectReadOnly(file, message);
        }
        // WAL mode is kept in the file; synchronous is per connection and must be set every time.
        // With both, a committed write survives the process being killed.
        std::string mode = StoreFile::PragmaText(db_, "PRAGMA journal_mode=WAL", &rc, message);
        if (rc != SQLITE_OK) {
            return rc;
        }
        if (mode != "wal") {
            Debug::LogError("settings store " + file.string() + ": WAL mode unavailable, using " + mode);
        }
    }
    if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL", message)) != SQLITE_OK) {
        return rc;
    }
    rc = Exec(db_,
              "CREATE TABLE IF NOT EXISTS settings ("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
              message);
    if (rc != SQLITE_OK) {
        return rc;
    }
    return Prepare(message);
}

int SettingsStore::ConnectReadOnly(const fs::path& file, std::string* message) {
    file_ = file;
    readOnly_ = true;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        rc = Prepare(message);
    } else {
        *message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    int primary = rc & 0xff;
    if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN) {
        return rc;
    }
    // A WAL file read-only needs its shared-memory file, which a folder that cannot be written
    // cannot hold: read the file as it stands instead (nothing else writes it while we run).
    Disconnect();
    const std::string uri = StoreFile::ImmutableUri(file);
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        *message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return rc;
    }
    return Prepare(message);
}

int SettingsStore::Prepare(std::string* message) {
    int rc = SQLITE_OK;
    if (!file_.empty()) {
        // Damage in pages that the statements below do not touch shows only here; and a key changed
        // in place, which lookups would miss, only in the full check.
        std::string check = StoreFile::Integrity(db_, &rc, message);
        if (rc != SQLITE_OK) {
            return rc;
        }
        if (check != "ok") {
            *message = "integrity check failed: " + check;
            return SQLITE_CORRUPT;
        }
    }
    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&lookup_, "SELECT kind, value FROM settings WHERE key = ?1"},
        {&upsert_, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&remove_, "DELETE FROM settings WHERE key = ?1"},
        {&removeAll_, "DELETE FROM settings"},
    };
    for (auto& entry : statements) {
        rc = sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr);
        if (rc != SQLITE_OK) {
            *message = sqlite3_errmsg(db_);
            // Our statements are fixed, so a failure here means a "settings" table of another layout
            // (or none, in a file we could not add it to): not our database.
            return (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc;
        }
    }
    return SQLITE_OK;
}

void SettingsStore::Disconnect() {
    for (sqlite3_stmt** statement : {&lookup_, &upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    depth_ = 0;
    mirror_.clear();
}

bool SettingsStore::Backup(std::string* error) {
    std::string why;
    if (file_.empty() || db_ == nullptr) {
        why = "no file store is open";
    } else if (readOnly_) {
        why = "the store is read-only";
    } else if (depth_ > 0) {
        why = "a transaction is open";
    } else {
        int rc = SQLITE_OK;
        std::string check = StoreFile::Integrity(db_, &rc, &why);
        if (rc == SQLITE_OK && check != "ok") {
            why =
                "the store no longer passes its integrity check (" + check + "); the last good copy is kept";
        }
        if (rc == SQLITE_OK && check == "ok" && StoreBackup::Write(db_, StoreBackup::CopyOf(file_), &why)) {
            return true;
        }
        Debug::LogError("settings store " + file_.string() + ": no copy written: " + why);
    }
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

void SettingsStore::Begin() {
    if (depth_++ > 0) {
        return;
    }
    transactionFailed_ = false;
    if (db_ == nullptr || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        WriteFailed("begin of a transaction", "");
    }
}

bool SettingsStore::Commit() {
    if (depth_ == 0) {
        return false;
    }
    if (--depth_ > 0) {
        return !transactionFailed_;
    }
    if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0) {
        // Never begun, or SQLite rolled it back itself after a failed write.
        mirror_.clear();
        return false;
    }
    if (!transactionFailed_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    if (!transactionFailed_) {
        WriteFailed("commit", "");
    }
    mirror_.clear();
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return false;
}

void SettingsStore::Rollback() {
    if (depth_ == 0) {
        return;
    }
    // What an inner transaction dropped, the outer one cannot keep either.
    transactionFailed_ = true;
    if (--depth_ > 0) {
        return;
    }
    // The mirror holds the dropped writes: what the file holds is read again.
    mirror_.clear();
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

const SettingsStore::Entry* SettingsStore::Lookup(const std::string& key) const {
    if (auto it = mirror_.find(key); it != mirror_.end()) {
        return &it->second;
    }
    if (lookup_ == nullptr) {
        return nullptr;
    }
    StatementReset reset{lookup_};
    sqlite3_bind_text(lookup_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(lookup_);
    Entry entry;
    if (rc == SQLITE_ROW) {
        entry.kind = sqlite3_column_int(lookup_, 0);
        switch (static_cast<Kind>(entry.kind)) {
            case Kind::Int:
                entry.intValue = sqlite3_column_int(lookup_, 1);
                break;
            case Kind::Float:
                // SQLite stores a NaN as NULL.
                entry.floatValue = sqlite3_column_type(lookup_, 1) == SQLITE_NULL
                                       ? std::numeric_limits<float>::quiet_NaN()
                                       : static_cast<float>(sqlite3_column_double(lookup_, 1));
                break;
            case Kind::String:
                if (const void* text = sqlite3_column_blob(lookup_, 1); text != nullptr) {
                    entry.stringValue.assign(static_cast<const char*>(text),
                                             static_cast<size_t>(sqlite3_column_bytes(lookup_, 1)));
                }
                break;
        }
    } else if (rc != SQLITE_DONE) {
        Report("read", key);
        return nullptr;
    }
    return &mirror_.insert_or_assign(key, std::move(entry)).first->second;
}

void SettingsStore::Remember(const std::string& key, Entry entry) {
    mirror_.insert_or_assign(key, std::move(entry));
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    const Entry* entry = Lookup(key);
    return entry != nullptr && entry->kind == static_cast<int>(Kind::Int) ? entry->intValue : def;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    const Entry* entry = Lookup(key);
    return entry != nullptr && entry->kind == static_cast<int>(Kind::Float) ? entry->floatValue : def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    const Entry* entry = Lookup(key);
    return entry != nullptr && entry->kind == static_cast<int>(Kind::String) ? entry->stringValue : def;
}

bool SettingsStore::BindWrite(const std::string& key, Kind kind) {
    if (upsert_ == nullptr || !MayWrite()) {
        return false;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    return true;
}

bool SettingsStore::SetInt(const std::string& key, int value) {
    StatementReset reset{upsert_};
    if (!BindWrite(key, Kind::Int)) {
        return false;
    }
    sqlite3_bind_int(upsert_, 3, value);
    if (!Run(upsert_, "write", key)) {
        return false;
    }
    Entry entry;
    entry.kind = static_cast<int>(Kind::Int);
    entry.intValue = value;
    Remember(key, std::move(entry));
    return true;
}

bool SettingsStore::SetFloat(const std::string& key, float value) {
    StatementReset reset{upsert_};
    if (!BindWrite(key, Kind::Float)) {
        return false;
    }
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    if (!Run(upsert_, "write", key)) {
        return false;
    }
    // Read back as written: a float widened and narrowed again is itself, and a NaN reads as NaN.
    Entry entry;
    entry.kind = static_cast<int>(Kind::Float);
    entry.floatValue = value;
    Remember(key, std::move(entry));
    return true;
}

bool SettingsStore::SetString(const std::string& key, const std::string& value) {
    StatementReset reset{upsert_};
    if (!BindWrite(key, Kind::String)) {
        return false;
    }
    sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (!Run(upsert_, "write", key)) {
        return false;
    }
    Entry entry;
    entry.kind = static_cast<int>(Kind::String);
    entry.stringValue = value;
    Remember(key, std::move(entry));
    return true;
}

bool SettingsStore::HasKey(const std::string& key) const {
    const Entry* entry = Lookup(key);
    return entry != nullptr && entry->kind != 0;
}

bool SettingsStore::DeleteKey(const std::string& key) {
    StatementReset reset{remove_};
    if (remove_ == nullptr || !MayWrite()) {
        return false;
    }
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!Run(remove_, "delete", key)) {
        return false;
    }
    Remember(key, {});
    return true;
}

bool SettingsStore::DeleteAll() {
    StatementReset reset{removeAll_};
    if (removeAll_ == nullptr || !MayWrite()) {
        return false;
    }
    if (!Run(removeAll_, "delete all", "")) {
        return false;
    }
    mirror_.clear();
    return true;
}

bool SettingsStore::MayWrite() {
    // After a failed write the open transaction can only be dropped; a write now would otherwise
    // be committed on its own once SQLite has rolled the transaction back.
    return depth_ == 0 || !transactionFailed_;
}

bool SettingsStore::Run(sqlite3_stmt* statement, const char* what, const std::string& key) {
    if (sqlite3_step(statement) == SQLITE_DONE) {
        lastWriteFailed_ = false;
        return true;
    }
    WriteFailed(what, key);
    return false;
}

void SettingsStore::WriteFailed(const char* what, const std::string& key) {
    lastWriteFailed_ = true;
    // SQLite may have rolled back more than this write (a whole transaction): read the file again.
    mirror_.clear();
    if (depth_ > 0) {
        transactionFailed_ = true;
    }
    Report(what, key);
    if (!file_.empty() && !readOnly_ && !writeFailureNoticed_) {
        writeFailureNoticed_ = true;
        Notify(StoreNotice::Kind::WriteFailed, "settings store " + file_.string() +
                                                   ": a change could not be saved (" +
                                                   (db_ != nullptr ? sqlite3_errmsg(db_) : "not open") +
                                                   "); the game goes on with what is stored");
    }
}

void SettingsStore::Report(const char* what, const std::string& key) const {
    std::string where = file_.empty() ? std::string("in memory") : file_.string();
    Debug::LogError("settings store " + where + ": " + what + " of \"" + key +
                    "\" failed: " + (db_ != nullptr ? sqlite3_errmsg(db_) : "not open"));
}

}  // namespace engine
