/*
 * Chooses the storage engine by the caller's flag alone; `where` is passed on unexamined.
 */
#include "app/record_server/RecordStore.h"

#include "app/record_server/PostgresRecordStore.h"
#include "app/record_server/SqliteRecordStore.h"

bool RecordStore::IsPostgres(const std::string& where) {
    // Searching back from position 0 can match only at the start. A key=value connection string
    // gives false.
    return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::unique_ptr<RecordStore> RecordStore::Open(const std::string& where, bool postgres, int connections,
                                               std::string* error) {
    if (postgres)
        return PostgresRecordStore::Open(where, connections, error);
    return SqliteRecordStore::Open(where, connections, error);
}
