#pragma once
#include <memory>
#include <string>

#include "app/record_server/ConnectionPool.h"
#include "app/record_server/RecordStore.h"

// The records in a PostgreSQL database, through libpq: a few connections per server process, so
// any number of processes on any number of machines may share one database. A connection the
// database dropped (a restart, a network fault) gives kUnavailable for the call that found it and is
// made anew on the next one.
class PostgresRecordStore : public RecordStore {
  public:
    class Connection;

    // `conninfo`: a postgresql:// address or a key=value connection string, as libpq reads them.
    static std::unique_ptr<PostgresRecordStore> Open(const std::string& conninfo, int connections,
                                                     std::string* error);
    ~PostgresRecordStore() override;

    Status Add(const PlayerRecord& record) override;
    Status Update(const PlayerRecord& record) override;
    Status Fetch(const std::string& fbId, std::vector<PlayerRecord>* records) override;
    void Close() override;

  private:
    PostgresRecordStore(std::string conninfo, int connections);

    std::string conninfo_;
    ConnectionPool<Connection> pool_;
};
