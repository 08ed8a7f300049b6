/*
 * Stores player records in one SQLite table and turns SQLite's result codes into store statuses.
 * Open makes the first connection with the schema, seeds the writer pool with it and, for a file,
 * starts the thread that copies the log. Each request borrows a connection, binds its strings to a
 * prepared statement, steps it and resets it for the next borrower. Close ends the copying thread
 * before it closes the two pools.
 */
#include "app/record_server/SqliteRecordStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>

namespace {

// How long a worker waits for a free connection, and SQLite for another process's write.
constexpr std::chrono::milliseconds kBorrowWait{5000};
constexpr int kBusyMilliseconds = 5000;

// The primary key makes a second insert of the same game and fbid a conflict, which Add relies on.
// As that key starts with game, a search by fbid alone needs its own index.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS players (game TEXT NOT NULL, fbid TEXT NOT NULL, name TEXT NOT NULL, "
    "email TEXT NOT NULL, PRIMARY KEY (game, fbid));"
    "CREATE INDEX IF NOT EXISTS players_fbid ON players (fbid);";

RecordStore::Status StatusOf(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY.
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? RecordStore::Status::kUnavailable
                                                              : RecordStore::Status::kFailed;
}

}  // namespace

// One open database with its three statements prepared.
class SqliteRecordStore::Connection {
  public:
    ~Connection() {
        // Statements go before the database, since sqlite3_close refuses while some remain. Null
        // is accepted by both calls, so a half-made connection can be destroyed too.
        for (sqlite3_stmt* s : {insert, select, update})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // nullptr with *error when the file cannot be opened or its schema made.
    static std::unique_ptr<Connection> Make(const std::string& file, bool makeSchema, std::string* error) {
        auto c = std::make_unique<Connection>();
        auto fail = [&](const std::string& what) {
            *error = what + " " + file + ": " + (c->db ? sqlite3_errmsg(c->db) : "out of memory");
            return nullptr;
        };
        // NOMUTEX leaves out SQLite's own locking of the connection, so only one thread at a time
        // may use it; borrowing gives that.
        if (sqlite3_open_v2(file.c_str(), &c->db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return fail("cannot open the database");
        sqlite3_busy_timeout(c->db, kBusyMilliseconds);
        if (sqlite3_exec(c->db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                         nullptr) != SQLITE_OK ||
            (makeSchema && sqlite3_exec(c->db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK))
            return fail("cannot prepare the database");
        // Preparing fails unless the table exists, so the connection that makes the schema has to
        // come first.
        if (!c->Prepare(&c->insert,
                        "INSERT OR IGNORE INTO players (game, fbid, name, email) VALUES (?, ?, ?, ?)") ||
            !c->Prepare(&c->select,
                        "SELECT game, name, fbid, email FROM players WHERE fbid = ? ORDER BY game") ||
            !c->Prepare(&c->update, "UPDATE players SET name = ?, email = ? WHERE game = ? AND fbid = ?"))
            return fail("cannot prepare the statements of");
        return c;
    }

    // Runs a statement that changes rows: the rows changed, or -1 with *code.
    int Change(sqlite3_stmt* s, std::initializer_list<const std::string*> values, int* code) {
        Bind(s, values);
        *code = sqlite3_step(s);
        // Without the reset, the next bind on this statement would be refused as misuse.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        // An ignored insert counts 0 rows. An update counts the rows it matched, even if the
        // values stay the same, so 0 means no such player.
        return *code == SQLITE_DONE ? sqlite3_changes(db) : -1;
    }

    // Parameters are numbered from 1 in list order. SQLITE_STATIC makes SQLite keep only pointers,
    // so the strings must live until the bindings are cleared.
    void Bind(sqlite3_stmt* s, std::initializer_list<const std::string*> values) {
        int i = 1;
        for (const std::string* v : values)
            sqlite3_bind_text(s, i++, v->data(), static_cast<int>(v->size()), SQLITE_STATIC);
    }

    static std::string Text(sqlite3_stmt* s, int column) {
        // The text is fetched before its length, so that the byte count is that of the UTF-8 form.
        const unsigned char* t = sqlite3_column_text(s, column);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               static_cast<size_t>(sqlite3_column_bytes(s, column)))
                 : std::string();
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* update = nullptr;

  private:
    bool Prepare(sqlite3_stmt** s, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr) == SQLITE_OK;
    }
};

SqliteRecordStore::SqliteRecordStore(std::string file, int readers)
    : file_(std::move(file)),
      writer_(1,
              [this] {
                  std::string ignored;
                  return Connection::Make(file_, false, &ignored);
              }),
      readers_(readers, [this] {
          std::string ignored;
          return Connection::Make(file_, false, &ignored);
      }) {}

SqliteRecordStore::~SqliteRecordStore() {
    Close();
}

std::unique_ptr<SqliteRecordStore> SqliteRecordStore::Open(const std::string& file, int connections,
                                                           std::string* error) {
    const bool inMemory = file == ":memory:" || file.empty();
    if (!inMemory && ::access(file.c_str(), F_OK) != 0) {
        // Made here, owner only, so SQLite's own files beside it (its log) take the same mode.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    std::unique_ptr<Connection> first = Connection::Make(inMemory ? ":memory:" : file, true, error);
    if (!first)
        return nullptr;
    // Of 8 connections, one writes and 7 read; a count of 1 still gets one reader.
    std::unique_ptr<SqliteRecordStore> store(
        new SqliteRecordStore(file, connections < 2 ? 1 : connections - 1));
    store->inMemory_ = inMemory;
    // The first connection becomes the writer (and the only one, in memory).
    store->writer_.Seed(std::move(first));
    // Started last, as the thread uses the finished store through a bare pointer; the destructor
    // joins it through Close.
    if (!inMemory)
        store->checkpointer_ = std::thread([s = store.get()] { s->Checkpoints(); });
    return store;
}

void SqliteRecordStore::Close() {
    {
        std::lock_guard lock(checkpointMutex_);
        // Set under the mutex, so the copier cannot test the flag, miss the wake and sleep on.
        closing_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable())
        checkpointer_.join();
    writer_.Close();
    readers_.Close();
}

void SqliteRecordStore::Checkpoints() {
    std::string ignored;
    std::unique_ptr<Connection> c = Connection::Make(file_, false, &ignored);
    std::unique_lock lock(checkpointMutex_);
    // A quiet second makes the wait return false and a copy follows; closing_ makes it true at
    // once. Without a connection the thread simply ends.
    while (c && !checkpointWake_.wait_for(lock, std::chrono::seconds(1), [&] { return closing_; })) {
        lock.unlock();
        // Passive: copies what no reader still needs, and never holds up the writer.
        sqlite3_wal_checkpoint_v2(c->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

RecordStore::Status SqliteRecordStore::Add(const PlayerRecord& r) {
    auto c = writer_.Borrow(kBorrowWait);
    if (!c)
        return Status::kUnavailable;
    int code = 0;
    int changed = c->Change(c->insert, {&r.game, &r.fbId, &r.name, &r.email}, &code);
    if (changed < 0)
        return StatusOf(code);
    return changed == 0 ? Status::kExists : Status::kOk;
}

RecordStore::Status SqliteRecordStore::Update(const PlayerRecord& r) {
    auto c = writer_.Borrow(kBorrowWait);
    if (!c)
        return Status::kUnavailable;
    int code = 0;
    int changed = c->Change(c->update, {&r.name, &r.email, &r.game, &r.fbId}, &code);
    if (changed < 0)
        return StatusOf(code);
    return changed == 0 ? Status::kNotFound : Status::kOk;
}

RecordStore::Status SqliteRecordStore::Fetch(const std::string& fbId, std::vector<PlayerRecord>* records) {
    auto c = (inMemory_ ? writer_ : readers_).Borrow(kBorrowWait);
    if (!c)
        return Status::kUnavailable;
    sqlite3_stmt* s = c->select;
    c->Bind(s, {&fbId});
    records->clear();
    int code;
    while ((code = sqlite3_step(s)) == SQLITE_ROW)
        records->push_back(
            {Connection::Text(s, 0), Connection::Text(s, 1), Connection::Text(s, 2), Connection::Text(s, 3)});
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (code != SQLITE_DONE) {
        // Rows read before the failure are dropped, so the caller never gets part of a list.
        // Finding no rows is kOk with an empty list.
        records->clear();
        return StatusOf(code);
    }
    return Status::kOk;
}
