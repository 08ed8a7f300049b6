#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/record_server/ConnectionPool.h"
#include "app/record_server/RecordStore.h"

struct sqlite3;

// The records in one SQLite file (the default store): one connection writes, in turn, while a few
// others read beside it (write-ahead log). The log is copied into the database by a thread of its
// own, once a second, so no request waits for that copy and the disk flush it ends with. Several server
// processes on one machine may share the file. A new file is made readable by its owner only.
class SqliteRecordStore : public RecordStore {
  public:
    class Connection;

    static std::unique_ptr<SqliteRecordStore> Open(const std::string& file, int connections,
                                                   std::string* error);
    ~SqliteRecordStore() override;

    Status Add(const PlayerRecord& record) override;
    Status Update(const PlayerRecord& record) override;
    Status Fetch(const std::string& fbId, std::vector<PlayerRecord>* records) override;
    void Close() override;

  private:
    SqliteRecordStore(std::string file, int readers);

    std::string file_;
    // The one writing connection; in memory it also reads, as nothing else can see its records.
    ConnectionPool<Connection> writer_;
    ConnectionPool<Connection> readers_;
    bool inMemory_ = false;

    // The log's copier.
    void Checkpoints();
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool closing_ = false;
};
