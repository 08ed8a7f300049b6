/*
 * Checks the settings store against a real SQLite file: typed reads and writes, reopening, sudden
 * process death, and files that are damaged or not its own. The store is one per process, opened
 * and closed through static calls, and while no file is open a store in memory takes its place. A
 * file the store cannot use is moved aside under a new name and a fresh one is opened, which the
 * tests see through the folder listing and the captured log. Tests that edit the file's bytes
 * close the store first, so that the contents are in the file and not in the journal.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/Debug.h"
#include "tests/engine/store/CapturedLog.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::CapturedLog;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion in SetUp makes gtest skip the test body, so no test runs without an
        // open store.
        ASSERT_FALSE(dir.Path().empty());
        ASSERT_TRUE(Reopen());
    }
    void TearDown() override { SettingsStore::Close(); }

    // Uses EXPECT and returns the result, so the message is printed here while the caller decides
    // with ASSERT_TRUE whether to stop.
    bool Reopen() {
        std::string error;
        bool ok = SettingsStore::Open(file, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // Asked for again at each use, because tests close and reopen the store in between.
    SettingsStore& Store() { return SettingsStore::Instance(); }

    // The files moved aside beside the database.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path().filename().string().starts_with("settings.db.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Declared before the file path, which is built from it. TearDown closes the store before this
    // folder goes away.
    TempDir dir;
    fs::path file = dir / "settings.db";
};

TEST_F(SettingsStoreTest, MissingKeyReadsDefaultOfItsType) {
    EXPECT_EQ(Store().GetInt("coin"), 0);
    EXPECT_EQ(Store().GetFloat("coin"), 0.0f);
    EXPECT_EQ(Store().GetString("name"), "");
    EXPECT_EQ(Store().GetInt("coin", 7), 7);
    EXPECT_EQ(Store().GetFloat("coin", 2.5f), 2.5f);
    EXPECT_EQ(Store().GetString("name", "Guest"), "Guest");
    EXPECT_FALSE(Store().HasKey("coin"));
}

// A value of another type is never converted: the reader gets its own default.
TEST_F(SettingsStoreTest, ValueOfAnotherTypeReadsDefault) {
    Store().SetInt("i", 5);
    Store().SetFloat("f", 5.5f);
    Store().SetString("s", "12");

    // Not even a lossless change is made: the stored 5 is not read as 5.0, nor the text "12" as
    // 12.
    EXPECT_EQ(Store().GetFloat("i", -1), -1);
    EXPECT_EQ(Store().GetString("i", "d"), "d");
    EXPECT_EQ(Store().GetInt("f", -1), -1);
    EXPECT_EQ(Store().GetString("f", "d"), "d");
    EXPECT_EQ(Store().GetInt("s", -1), -1);
    EXPECT_EQ(Store().GetFloat("s", -1), -1);
    // HasKey looks at the key alone, whatever its type.
    EXPECT_TRUE(Store().HasKey("i"));
    EXPECT_TRUE(Store().HasKey("f"));
    EXPECT_TRUE(Store().HasKey("s"));
}

TEST_F(SettingsStoreTest, OverwriteKeepsLastValueAndType) {
    Store().SetInt("k", 1);
    Store().SetInt("k", 2);
    EXPECT_EQ(Store().GetInt("k"), 2);

    // A key holds one value of one type, so the new text replaces the number instead of standing
    // beside it.
    Store().SetString("k", "two");
    EXPECT_EQ(Store().GetString("k"), "two");
    EXPECT_EQ(Store().GetInt("k", -1), -1);

    Store().SetFloat("k", 3.0f);
    EXPECT_EQ(Store().GetFloat("k"), 3.0f);
    EXPECT_EQ(Store().GetString("k", "none"), "none");
}

TEST_F(SettingsStoreTest, ValuesRoundTripExactlyAfterReopen) {
    // The length is given, so the zero byte is part of the text and must survive storage.
    const std::string binary("a\0b", 3);
    const std::string hindi = "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87";
    // Pasted into an SQL statement, this key would close the quoted text and drop the table.
    const std::string hostileKey = "x'); DROP TABLE settings; --";
    Store().SetInt("min", INT_MIN);
    Store().SetInt("max", INT_MAX);
    Store().SetFloat("big", 16777216.0f);
    Store().SetFloat("odd", 16777217.0f);  // rounds to the float's precision when stored
    Store().SetFloat("neg", -0.1f);
    Store().SetFloat("inf", INFINITY);
    Store().SetFloat("nan", NAN);
    Store().SetString("empty", "");
    Store().SetString("binary", binary);
    Store().SetString("hindi", hindi);
    Store().SetString(hostileKey, "v");
    Store().SetInt("", 9);

    // Reopening makes the reads below come from the file and not from anything kept in memory.
    SettingsStore::Close();
    ASSERT_TRUE(Reopen());

    EXPECT_EQ(Store().GetInt("min"), INT_MIN);
    EXPECT_EQ(Store().GetInt("max"), INT_MAX);
    EXPECT_EQ(Store().GetFloat("big"), 16777216.0f);
    // 16777216 is 2 to the 24th, and a float has 24 bits of precision, so 16777217 has no float of
    // its own and becomes 16777216.
    EXPECT_EQ(Store().GetFloat("odd"), 16777216.0f);
    EXPECT_EQ(Store().GetFloat("neg"), -0.1f);
    EXPECT_EQ(Store().GetFloat("inf"), INFINITY);
    // NaN is not equal to itself, so a plain comparison would fail even on a correct value.
    EXPECT_TRUE(std::isnan(Store().GetFloat("nan")));
    // A stored empty string is a value, not a missing key.
    EXPECT_TRUE(Store().HasKey("empty"));
    EXPECT_EQ(Store().GetString("empty", "def"), "");
    EXPECT_EQ(Store().GetString("binary"), binary);
    EXPECT_EQ(Store().GetString("hindi"), hindi);
    EXPECT_EQ(Store().GetString(hostileKey), "v");
    // The empty text is a key like any other.
    EXPECT_EQ(Store().GetInt(""), 9);
    EXPECT_EQ(Store().GetInt("max"), INT_MAX);  // the table is still there
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    Store().SetInt("a", 1);
    Store().SetString("b", "x");
    Store().DeleteKey("a");
    // Deleting a key that does not exist does nothing and disturbs no other key.
    Store().DeleteKey("never-written");
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetInt("a", -1), -1);
    EXPECT_EQ(Store().GetString("b"), "x");

    Store().DeleteAll();
    EXPECT_FALSE(Store().HasKey("b"));
    // Reopening shows that the deletion reached the file.
    SettingsStore::Close();
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(Store().HasKey("b"));
    Store().SetInt("a", 2);
    EXPECT_EQ(Store().GetInt("a"), 2);
}

TEST_F(SettingsStoreTest, ClosedStoreServesMemoryAndFileKeepsValues) {
    Store().SetInt("coin", 500);
    EXPECT_TRUE(SettingsStore::IsOpen());
    EXPECT_EQ(Store().File(), file);

    SettingsStore::Close();
    EXPECT_FALSE(SettingsStore::IsOpen());
    EXPECT_TRUE(Store().File().empty());
    // The 500 is in the file only; the store in memory starts empty.
    EXPECT_EQ(Store().GetInt("coin"), 0);
    Store().SetInt("coin", 1);  // goes to memory only
    EXPECT_EQ(Store().GetInt("coin"), 1);
    // Closing again with no file open still throws the memory store away, and the 1 with it.
    SettingsStore::Close();
    EXPECT_EQ(Store().GetInt("coin"), 0);  // a fresh in-memory store

    ASSERT_TRUE(Reopen());
    EXPECT_EQ(Store().GetInt("coin"), 500);
}

// A write is kept when the process dies the moment the setter returns.
TEST_F(SettingsStoreTest, WriteSurvivesProcessDeath) {
    struct Case {
        const char* name;
        int signal;  // 0: the child leaves through _exit
        // True when the child stays alive until the parent sends the signal; otherwise it ends
        // itself.
        bool killedByParent;
    } cases[] = {{"_exit", 0, false}, {"abort", SIGABRT, false}, {"SIGKILL", SIGKILL, true}};

    int value = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own number, 101, 102 and 103, so a value left by the case before
        // cannot pass for this one.
        ++value;
        // An open SQLite connection must not be carried across a fork, so the child opens its own.
        SettingsStore::Close();
        // Over this pipe the child tells the parent that both setters have returned.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(ready[0]);
            // Code 3 fails the status check in the parent, so a child that could not open the file
            // is not taken for a good run.
            if (!SettingsStore::Open(file, nullptr)) {
                ::_exit(3);
            }
            SettingsStore::Instance().SetInt("coin", value);
            SettingsStore::Instance().SetString("name", "Player " + std::to_string(value));
            if (c.killedByParent) {
                (void)!::write(ready[1], "w", 1);
                // Waits to be killed. SIGKILL cannot be caught, so no clean-up can save the values
                // late.
                for (;;) {
                    ::pause();
                }
            }
            if (c.signal == SIGABRT) {
                // Like _exit, abort runs no destructors, so the store is never closed properly.
                std::abort();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        if (c.killedByParent) {
            char byte = 0;
            // Blocks until the child has written its values. If the child dies early, the read
            // returns 0 instead of hanging, because the parent has closed its own writing end.
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::kill(child, SIGKILL);
        }
        ::close(ready[0]);
        int status = 0;
        // Once the child has been waited for, its hold on the database is gone and the file can be
        // reopened.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.signal == 0) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        }

        ASSERT_TRUE(Reopen());
        EXPECT_EQ(Store().GetInt("coin"), value);
        EXPECT_EQ(Store().GetString("name"), "Player " + std::to_string(value));
    }
}

// Makes a real database of several pages and returns its bytes.
std::string RealDatabase(const fs::path& file) {
    EXPECT_TRUE(SettingsStore::Open(file, nullptr));
    for (int i = 0; i < 300; ++i) {
        // The letter runs through the alphabet: key 0 holds a hundred times "a", key 27 a hundred
        // times "b".
        SettingsStore::Instance().SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    SettingsStore::Close();  // the last connection folds the WAL into the file
    std::string bytes = ReadBytes(file);
    // More than eight pages of 4096 bytes, that is over 32768 bytes, so that a file cut in half
    // still keeps several whole pages.
    EXPECT_GT(bytes.size(), 8u * 4096u);
    return bytes;
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndFreshStoreWorks) {
    SettingsStore::Close();
    fs::remove(file);
    const std::string real = RealDatabase(dir / "real.db");
    std::string garbage;
    // Fifteen characters 400 times make 6000 bytes, more than one database page.
    for (int i = 0; i < 400; ++i) {
        garbage += "not a database ";
    }
    // The integer division rounds half the size down to a whole page: 45056 bytes halve to 22528,
    // which gives 5 pages or 20480 bytes. Adding 123 to the half cuts within a page instead, and
    // 60 bytes is less than SQLite's 100-byte header.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", garbage},
        {"truncated to half, on a page boundary", real.substr(0, real.size() / 2 / 4096 * 4096)},
        {"truncated inside a page", real.substr(0, real.size() / 2 + 123)},
        {"truncated inside the header", real.substr(0, 60)},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before moved aside, so that the count of one below belongs to this
        // case.
        for (const fs::path& old : MovedAside()) {
            fs::remove(old);
        }
        WriteBytes(file, c.bytes);
        // SQLite looks for its write-ahead journal under this name, so the leftover would be taken
        // as belonging to the new file.
        WriteBytes(fs::path(file.string() + "-wal"), "stale journal");

        std::string error;
        std::string log;
        {
            // The block ends the capture right after opening; the text is copied out before the
            // object goes.
            CapturedLog captured;
            ASSERT_TRUE(SettingsStore::Open(file, &error)) << error;
            log = captured.text;
        }

        std::vector<fs::path> moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        // The damaged file is kept byte for byte, so its contents can still be examined.
        EXPECT_EQ(ReadBytes(moved[0]), c.bytes);
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_NE(log.find(moved[0].string()), std::string::npos) << log;
        // A stale journal must not be replayed into the fresh store.
        EXPECT_NE(ReadBytes(file.string() + "-wal"), "stale journal");

        // key1 was in the real database, so finding it would mean that the old contents were still
        // in use.
        EXPECT_FALSE(Store().HasKey("key1"));
        Store().SetInt("coin", 42);
        SettingsStore::Close();
        // The fresh store must pass the same check at its own next opening.
        ASSERT_TRUE(Reopen());
        EXPECT_EQ(Store().GetInt("coin"), 42);
        SettingsStore::Close();
    }
}

// Four bytes changed in a fresh store (one key renamed out of order) pass SQLite's quick check;
// lookups then miss the key. The full check at open finds it.
TEST_F(SettingsStoreTest, RenamedKeyIsFoundDamagedWhenOpened) {
    Store().SetInt("isFirstGameLaunch", 1);
    Store().SetFloat("coin", 4321);
    Store().SetString("userName", "Asha");
    SettingsStore::Close();
    std::string bytes = ReadBytes(file);
    size_t at = bytes.find("isFirstGameLaunch");
    ASSERT_NE(at, std::string::npos);
    // Four bytes replace four, so nothing in the page shifts. The key now reads
    // "zzzzrstGameLaunch" but still sits where "isFirstGameLaunch" was sorted.
    bytes.replace(at, 4, "zzzz");
    WriteBytes(file, bytes);

    std::string log;
    {
        CapturedLog captured;
        // Opening succeeds despite the damage, since a fresh store takes the file's place.
        ASSERT_TRUE(Reopen());
        log = captured.text;
    }
    EXPECT_EQ(MovedAside().size(), 1u);
    EXPECT_NE(log.find("damaged"), std::string::npos) << log;
}

// A header that claims a file format SQLite does not know makes SQLite refuse the file outright: as
// damaged as any other, and not a reason to keep running on a store in memory at every start.
TEST_F(SettingsStoreTest, FileOfAnUnknownFormatIsMovedAside) {
    Store().SetFloat("coin", 4321);
    SettingsStore::Close();
    // Offsets in the SQLite header: 18 and 19 are the write and read versions, which go up to 2,
    // and 47 is the lowest byte of the schema format, which goes up to 4. A 9 is out of range in
    // each.
    for (size_t at : {18u, 19u, 47u}) {
        SCOPED_TRACE(at);
        for (const fs::path& old : MovedAside()) {
            fs::remove(old);
        }
        std::string bytes = RealDatabase(file);
        bytes[at] = 9;  // the write or the read version, or the schema format
        WriteBytes(file, bytes);
        ASSERT_TRUE(Reopen());
        EXPECT_EQ(MovedAside().size(), 1u);
        // The setter reports whether the write worked, so the fresh store is shown to take writes.
        EXPECT_TRUE(Store().SetInt("coin", 1));
        SettingsStore::Close();
    }
}

// A sound SQLite file whose "settings" table has another layout is not ours either.
TEST_F(SettingsStoreTest, DatabaseOfAnotherLayoutIsMovedAside) {
    SettingsStore::Close();
    // SetUp has already made a store here; SQLite has to start from no file to build the foreign
    // table.
    fs::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table has the name the store uses but other columns, so a check of the name alone would
    // accept it.
    ASSERT_EQ(sqlite3_exec(
                  db, "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', 'b')",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(Reopen());
    EXPECT_EQ(MovedAside().size(), 1u);
    Store().SetString("name", "Guest");
    EXPECT_EQ(Store().GetString("name"), "Guest");
}

TEST_F(SettingsStoreTest, UnopenableFileGivesErrorNamingItAndMemoryStoreStillWorks) {
    WriteBytes(dir / "plain-file", "x");
    // The path runs through a regular file, so nothing can be created there and no fresh store can
    // replace it.
    fs::path bad = dir / "plain-file" / "settings.db";
    std::string error;
    EXPECT_FALSE(SettingsStore::Open(bad, &error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    EXPECT_FALSE(SettingsStore::IsOpen());
    // After the failed open the store in memory answers, so callers can go on without a file.
    Store().SetInt("coin", 3);
    EXPECT_EQ(Store().GetInt("coin"), 3);

    // Emptied so that the check below sees only what the next call writes.
    error.clear();
    EXPECT_FALSE(SettingsStore::Open("", &error));
    EXPECT_FALSE(error.empty());
    // The error text is optional: a failure without a place to put it still just returns false.
    EXPECT_FALSE(SettingsStore::Open(bad, nullptr));
}

}  // namespace
}  // namespace engine
