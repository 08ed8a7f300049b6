// The store serves reads from what it has read or written: those reads must always agree with what
// the file holds, through committed, dropped and failed writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTransaction.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::TempDir;

class StoreMirrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        ASSERT_TRUE(SettingsStore::Open(file, nullptr));
    }
    void TearDown() override { SettingsStore::Close(); }
    SettingsStore& Store() { return SettingsStore::Instance(); }

    // Runs SQL on the file through a connection of its own.
    void OnTheFile(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The key's row as another connection reads it now: "kind:value", or "none".
    std::string InTheFile(const std::string& key) {
        sqlite3* db = nullptr;
        std::string row = "none";
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT kind, value FROM settings WHERE key = ?1", -1, &statement,
                               nullptr);
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                const int kind = sqlite3_column_int(statement, 0);
                row = std::to_string(kind) + ":";
                if (kind == 1)
                    row += std::to_string(sqlite3_column_int(statement, 1));
                else if (kind == 2)
                    row += std::to_string(static_cast<float>(sqlite3_column_double(statement, 1)));
                else
                    row += reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return row;
    }
    // The same key as the store reads it.
    std::string InTheStore(const std::string& key) {
        if (!Store().HasKey(key))
            return "none";
        if (Store().GetInt(key, -7) != -7 || Store().GetInt(key, -8) != -8)
            return "1:" + std::to_string(Store().GetInt(key));
        if (!std::isnan(Store().GetFloat(key, NAN)))
            return "2:" + std::to_string(Store().GetFloat(key));
        return "3:" + Store().GetString(key);
    }
    void ExpectAgree(const char* when) {
        SCOPED_TRACE(when);
        for (const char* key : {"coin", "userName", "sound", "never"})
            EXPECT_EQ(InTheStore(key), InTheFile(key)) << key;
    }

    TempDir dir;
    fs::path file = dir / "settings.db";
};

TEST_F(StoreMirrorTest, ReadsAgreeWithTheFileThroughEveryKindOfWrite) {
    ExpectAgree("before any write");
    Store().SetFloat("coin", 4321);
    Store().SetString("userName", "Asha");
    Store().SetInt("sound", 1);
    ExpectAgree("after plain writes");
    {
        StoreTransaction dropped;
        Store().SetFloat("coin", 1);
        Store().DeleteKey("userName");
        EXPECT_EQ(Store().GetFloat("coin"), 1);  // its own writes are read inside it
    }
    ExpectAgree("after a dropped transaction");
    {
        StoreTransaction outer;
        Store().SetInt("sound", 0);
        {
            StoreTransaction droppedInner;
            Store().SetString("userName", "Inner");
        }
        EXPECT_FALSE(outer.Commit());
    }
    ExpectAgree("after a transaction whose inner one was dropped");
    // A refusal that makes SQLite roll back the whole open transaction, not only its own write.
    OnTheFile(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'sound' BEGIN SELECT RAISE(ROLLBACK, "
        "'refused'); END");
    {
        StoreTransaction cut;
        EXPECT_TRUE(Store().SetFloat("coin", 99));
        EXPECT_FALSE(Store().SetInt("sound", 5));
        ExpectAgree("inside a transaction SQLite rolled back");
        EXPECT_FALSE(cut.Commit());
    }
    ExpectAgree("after it");
    EXPECT_FALSE(Store().SetInt("sound", 6));
    ExpectAgree("after a refused plain write");
    OnTheFile("DROP TRIGGER refuse");
    Store().DeleteKey("coin");
    ExpectAgree("after a delete");
    Store().DeleteAll();
    ExpectAgree("after deleting all");
    Store().SetString("sound", "loud");  // another type under the same key
    ExpectAgree("after a write of another type");
}

}  // namespace
}  // namespace engine
