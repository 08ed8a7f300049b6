#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include "engine/core/Debug.h"

#include <ctime>
#include <limits>
#include <memory>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<SettingsStore> current;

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

bool IsDamaged(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames a damaged database out of the way, with its journal files: a stale WAL or rollback
// journal left beside the fresh database would be replayed into it.
bool MoveAside(const fs::path& file, fs::path* movedTo, std::string* error) {
    std::string base = ".corrupt-" + Timestamp();
    fs::path target = WithSuffix(file, base);
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) {
        target = WithSuffix(file, base + "-" + std::to_string(n));
    }
    fs::rename(file, target, ec);
    if (ec) {
        *error = "cannot move " + file.string() + " aside: " + ec.message();
        return false;
    }
    for (const char* journal : {"-wal", "-journal"}) {
        fs::path from = WithSuffix(file, journal);
        if (fs::exists(from, ec)) {
            fs::rename(from, WithSuffix(target, journal), ec);
            if (ec) {
                fs::remove(from, ec);
            }
        }
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    *movedTo = target;
    return true;
}

int Exec(sqlite3* db, const char* sql, std::string* message) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *message = sqlite3_errmsg(db);
    }
    return rc;
}

// Runs a pragma that answers with one text row and returns that text ("" on failure, with rc set).
std::string PragmaText(sqlite3* db, const char* sql, int* rc, std::string* message) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    *rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(statement);
        if (*rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            *rc = SQLITE_OK;
        } else if (*rc == SQLITE_DONE) {
            *rc = SQLITE_OK;
        }
    }
    if (*rc != SQLITE_OK) {
        *message = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return result;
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
        int rc = store->Connect(file, &message);
        if (IsDamaged(rc)) {
            store->Disconnect();
            fs::path movedTo;
            std::string moveError;
            if (MoveAside(file, &movedTo, &moveError)) {
                Debug::LogError("settings store " + file.string() + " is damaged (" + message +
                                "); moved it to " + movedTo.string() + " and started a fresh store");
                rc = store->Connect(file, &message);
            } else {
                message += "; " + moveError;
            }
        }
        if (rc == SQLITE_OK) {
            current = std::move(store);
            return true;
        }
        failure = "cannot open settings store " + file.string() + ": " + message;
    }
    if (error != nullptr) {
        *error = failure;
    }
    return false;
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
            *message = "the file is read-only";
            return SQLITE_READONLY;
        }
        // WAL mode is kept in the file; synchronous is per connection and must be set every time.
        // With both, a committed write survives the process being killed.
        std::string mode = PragmaText(db_, "PRAGMA journal_mode=WAL", &rc, message);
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
    if (!inMemory) {
        // Damage in pages that the statements below do not touch shows only here. The full check,
        // not the quick one: a key changed in place leaves its row out of order, which only the
        // full check sees, and lookups would then miss it. The store is a few pages, so it is cheap.
        std::string check = PragmaText(db_, "PRAGMA integrity_check(1)", &rc, message);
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
            // Our statements are fixed, so a failure here means a "settings" table of another layout:
            // not our database.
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
}

bool SettingsStore::Find(const std::string& key, Kind kind) const {
    if (lookup_ == nullptr) {
        return false;
    }
    sqlite3_bind_text(lookup_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(lookup_);
    if (rc == SQLITE_ROW) {
        return sqlite3_column_int(lookup_, 0) == static_cast<int>(kind);
    }
    if (rc != SQLITE_DONE) {
        Report("read", key);
    }
    return false;
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    StatementReset reset{lookup_};
    if (!Find(key, Kind::Int)) {
        return def;
    }
    return sqlite3_column_int(lookup_, 1);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    StatementReset reset{lookup_};
    if (!Find(key, Kind::Float)) {
        return def;
    }
    // SQLite stores a NaN as NULL.
    if (sqlite3_column_type(lookup_, 1) == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(sqlite3_column_double(lookup_, 1));
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    StatementReset reset{lookup_};
    if (!Find(key, Kind::String)) {
        return def;
    }
    const void* text = sqlite3_column_blob(lookup_, 1);
    if (text == nullptr) {
        return {};
    }
    return std::string(static_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(lookup_, 1)));
}

bool SettingsStore::BindWrite(const std::string& key, Kind kind) {
    if (upsert_ == nullptr) {
        return false;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    return true;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    StatementReset reset{upsert_};
    if (BindWrite(key, Kind::Int)) {
        sqlite3_bind_int(upsert_, 3, value);
        Run(upsert_, "write", key);
    }
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    StatementReset reset{upsert_};
    if (BindWrite(key, Kind::Float)) {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
        Run(upsert_, "write", key);
    }
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    StatementReset reset{upsert_};
    if (BindWrite(key, Kind::String)) {
        sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        Run(upsert_, "write", key);
    }
}

bool SettingsStore::HasKey(const std::string& key) const {
    StatementReset reset{lookup_};
    if (lookup_ == nullptr) {
        return false;
    }
    sqlite3_bind_text(lookup_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(lookup_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Report("read", key);
    }
    return rc == SQLITE_ROW;
}

void SettingsStore::DeleteKey(const std::string& key) {
    StatementReset reset{remove_};
    if (remove_ != nullptr) {
        sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        Run(remove_, "delete", key);
    }
}

void SettingsStore::DeleteAll() {
    StatementReset reset{removeAll_};
    if (removeAll_ != nullptr) {
        Run(removeAll_, "delete all", "");
    }
}

void SettingsStore::Run(sqlite3_stmt* statement, const char* what, const std::string& key) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Report(what, key);
    }
}

void SettingsStore::Report(const char* what, const std::string& key) const {
    std::string where = file_.empty() ? std::string("in memory") : file_.string();
    Debug::LogError("settings store " + where + ": " + what + " of \"" + key +
                    "\" failed: " + sqlite3_errmsg(db_));
}

}  // namespace engine
