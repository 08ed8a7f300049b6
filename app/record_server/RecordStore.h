#pragma once
#include <memory>
#include <string>
#include <vector>

// One player's record as the three operations carry it.
struct PlayerRecord {
    std::string game, name, fbId, email;
};

// Where the record server keeps its records: the operations it needs of a database, whichever
// engine holds it. Each implementation is safe to call from many threads at once and creates its
// schema when it opens.
class RecordStore {
  public:
    enum class Status {
        kOk,           // done (made, updated, fetched)
        kExists,       // add: the game has a record for that id already
        kNotFound,     // update: no such record
        kFailed,       // the database refused the statement
        kUnavailable,  // the database cannot be reached just now (try again later)
    };

    virtual ~RecordStore() = default;

    virtual Status Add(const PlayerRecord& record) = 0;
    virtual Status Update(const PlayerRecord& record) = 0;
    // Every game's record for the id, ordered by game (byte order).
    virtual Status Fetch(const std::string& fbId, std::vector<PlayerRecord>* records) = 0;
    // From now on every call gives kUnavailable at once, without waiting for a connection.
    virtual void Close() = 0;

    // True when `where` names a PostgreSQL database rather than an SQLite file.
    static bool IsPostgres(const std::string& where);
    // The store at `where`: a postgresql:// (or postgres://) address or key=value connection string
    // when `postgres`, else an SQLite file (":memory:" keeps the records in memory). At most
    // `connections` connections are held at once. nullptr with *error when it cannot be opened.
    static std::unique_ptr<RecordStore> Open(const std::string& where, bool postgres, int connections,
                                             std::string* error);
};
