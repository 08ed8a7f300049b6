#include "app/record_server/PostgresRecordStore.h"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <cstring>

namespace {

constexpr std::chrono::milliseconds kBorrowWait{5000};

// Made under a lock of the server's own, as two servers starting together would otherwise race in
// PostgreSQL's catalogue over the same new table.
const char* const kSchema =
    "BEGIN;"
    "SELECT pg_advisory_xact_lock(847001);"
    "CREATE TABLE IF NOT EXISTS players (game text NOT NULL, fbid text NOT NULL, name text NOT NULL, "
    "email text NOT NULL, PRIMARY KEY (game, fbid));"
    "CREATE INDEX IF NOT EXISTS players_fbid ON players (fbid);"
    "COMMIT;";

// Ordered by bytes ("C"), as SQLite orders text, so both stores give the same reply.
const char* const kInsert =
    "INSERT INTO players (game, fbid, name, email) VALUES ($1, $2, $3, $4) ON CONFLICT (game, fbid) DO "
    "NOTHING";
const char* const kSelect =
    "SELECT game, name, fbid, email FROM players WHERE fbid = $1 ORDER BY game COLLATE \"C\"";
const char* const kUpdate = "UPDATE players SET name = $1, email = $2 WHERE game = $3 AND fbid = $4";

// The result, freed when it goes.
struct Result {
    explicit Result(PGresult* r) : r(r) {}
    ~Result() { PQclear(r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* r;
};

}  // namespace

// One session with its three statements prepared.
class PostgresRecordStore::Connection {
  public:
    ~Connection() { PQfinish(conn); }

    // nullptr with *error when the database cannot be reached or refuses the session.
    static std::unique_ptr<Connection> Make(const std::string& conninfo, bool makeSchema,
                                            std::string* error) {
        // The caller's string is read last, so what it sets wins; the text encoding is always ours.
        // A database machine gone from the network is noticed within half a minute, not after the
        // system's quarter of an hour of retries.
        const char* keys[] = {"connect_timeout",  "keepalives_idle",  "keepalives_interval",
                              "keepalives_count", "tcp_user_timeout", "application_name",
                              "dbname",           "client_encoding",  nullptr};
        const char* values[] = {"3",    "10",   "5", "3", "30000", "tonk-record-server", conninfo.c_str(),
                                "UTF8", nullptr};
        auto c = std::make_unique<Connection>();
        c->conn = PQconnectdbParams(keys, values, /*expand_dbname=*/1);
        auto fail = [&](const char* what) {
            *error = std::string(what) + ": " + (c->conn ? PQerrorMessage(c->conn) : "out of memory");
            while (!error->empty() && error->back() == '\n')
                error->pop_back();
            return nullptr;
        };
        if (!c->conn || PQstatus(c->conn) != CONNECTION_OK)
            return fail("cannot connect to the database");
        // The server's notices ("already exists, skipping") are no news to anyone.
        PQsetNoticeProcessor(
            c->conn, [](void*, const char*) {}, nullptr);
        if (makeSchema) {
            Result schema(PQexec(c->conn, kSchema));
            if (PQresultStatus(schema.r) != PGRES_COMMAND_OK)
                return fail("cannot make the database's table");
        }
        for (auto [name, sql] : {std::pair{"add", kInsert}, {"fetch", kSelect}, {"update", kUpdate}}) {
            Result prepared(PQprepare(c->conn, name, sql, 0, nullptr));
            if (PQresultStatus(prepared.r) != PGRES_COMMAND_OK)
                return fail("cannot prepare the statements");
        }
        return c;
    }

    // False when the server has closed the session while it sat idle (it said so, or the socket
    // ended): such a connection is dropped before it is used.
    bool Alive() {
        if (PQstatus(conn) != CONNECTION_OK)
            return false;
        pollfd p{PQsocket(conn), POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return true;
        // Something came unasked: a notice, or the end of the session.
        return PQconsumeInput(conn) == 1 && PQstatus(conn) == CONNECTION_OK;
    }

    // Runs a prepared statement; the result, or a null one when the session broke.
    PGresult* Run(const char* name, std::initializer_list<const std::string*> params) {
        const char* values[4];
        int lengths[4];
        int n = 0;
        for (const std::string* p : params) {
            values[n] = p->c_str();
            lengths[n] = static_cast<int>(p->size());
            ++n;
        }
        return PQexecPrepared(conn, name, n, values, lengths, nullptr, 0);
    }

    // What a failed result means: the session is gone (kUnavailable) or the statement failed.
    Status Failure(PGresult* r) {
        if (PQstatus(conn) != CONNECTION_OK || !r)
            return Status::kUnavailable;
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        // No SQLSTATE: libpq itself failed the statement, not the server ("server closed the
        // connection unexpectedly" while the connection's status still reads OK). 08: connection
        // exceptions; 57P0x: the server is shutting down or starting.
        if (!state || std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "57P0", 4) == 0)
            return Status::kUnavailable;
        return Status::kFailed;
    }

    PGconn* conn = nullptr;
};

PostgresRecordStore::PostgresRecordStore(std::string conninfo, int connections)
    : conninfo_(std::move(conninfo)), pool_(connections, [this] {
          std::string ignored;
          return Connection::Make(conninfo_, false, &ignored);
      }) {}

PostgresRecordStore::~PostgresRecordStore() {
    Close();
}

std::unique_ptr<PostgresRecordStore> PostgresRecordStore::Open(const std::string& conninfo, int connections,
                                                               std::string* error) {
    std::unique_ptr<Connection> first = Connection::Make(conninfo, true, error);
    if (!first)
        return nullptr;
    std::unique_ptr<PostgresRecordStore> store(new PostgresRecordStore(conninfo, connections));
    store->pool_.Seed(std::move(first));
    return store;
}

void PostgresRecordStore::Close() {
    pool_.Close();
}

namespace {

// A connection that is alive, or an empty lease: the first idle one that still is, else a new one.
template <class Pool>
typename Pool::Lease BorrowAlive(Pool& pool) {
    for (;;) {
        typename Pool::Lease c = pool.Borrow(kBorrowWait);
        if (!c || c->Alive())
            return c;
        c.Drop();
    }
}

}  // namespace

RecordStore::Status PostgresRecordStore::Add(const PlayerRecord& r) {
    auto c = BorrowAlive(pool_);
    if (!c)
        return Status::kUnavailable;
    Result result(c->Run("add", {&r.game, &r.fbId, &r.name, &r.email}));
    if (PQresultStatus(result.r) != PGRES_COMMAND_OK) {
        Status s = c->Failure(result.r);
        if (s == Status::kUnavailable)
            c.Drop();
        return s;
    }
    return std::strcmp(PQcmdTuples(result.r), "0") == 0 ? Status::kExists : Status::kOk;
}

RecordStore::Status PostgresRecordStore::Update(const PlayerRecord& r) {
    auto c = BorrowAlive(pool_);
    if (!c)
        return Status::kUnavailable;
    Result result(c->Run("update", {&r.name, &r.email, &r.game, &r.fbId}));
    if (PQresultStatus(result.r) != PGRES_COMMAND_OK) {
        Status s = c->Failure(result.r);
        if (s == Status::kUnavailable)
            c.Drop();
        return s;
    }
    return std::strcmp(PQcmdTuples(result.r), "0") == 0 ? Status::kNotFound : Status::kOk;
}

RecordStore::Status PostgresRecordStore::Fetch(const std::string& fbId, std::vector<PlayerRecord>* records) {
    records->clear();
    auto c = BorrowAlive(pool_);
    if (!c)
        return Status::kUnavailable;
    Result result(c->Run("fetch", {&fbId}));
    if (PQresultStatus(result.r) != PGRES_TUPLES_OK) {
        Status s = c->Failure(result.r);
        if (s == Status::kUnavailable)
            c.Drop();
        return s;
    }
    auto text = [&](int row, int column) {
        return std::string(PQgetvalue(result.r, row, column),
                           static_cast<size_t>(PQgetlength(result.r, row, column)));
    };
    for (int row = 0, rows = PQntuples(result.r); row < rows; ++row)
        records->push_back({text(row, 0), text(row, 1), text(row, 2), text(row, 3)});
    return Status::kOk;
}
