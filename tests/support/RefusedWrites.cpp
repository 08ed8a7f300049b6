/*
 * Adds and drops a trigger in settings.db over a short-lived second connection, so the store's own
 * inserts meet a real SQLite error.
 */
#include "tests/support/RefusedWrites.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/DataFolder.h"

namespace testsupport {
namespace {

void OnTheStoreFile(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(engine::DataFolder::File("settings.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

void RefusedWrites::Refuse(const std::string& key) {
    // The trigger's name is fixed, so a second Refuse before Allow fails the EXPECT.
    std::string sql = "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = '";
    sql.append(key).append("' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    OnTheStoreFile(sql);
}

void RefusedWrites::Allow() {
    OnTheStoreFile("DROP TRIGGER refuse");
}

}  // namespace testsupport
