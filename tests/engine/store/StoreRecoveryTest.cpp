// The store under faults: transactions cut short, a failed write, a read-only file, and a damaged
// store restored from its copy.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreBackup.h"
#include "engine/store/StoreTransaction.h"
#include "tests/engine/store/CapturedLog.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::CapturedLog;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;

// Runs `body` in a child process and returns its exit code (-signal when a signal ended it).
int InChild(const std::function<int()>& body) {
    // The child works on its own copy of memory, so a body may change limits, users or signal
    // handling without touching the test process. What it finds out comes back through the exit
    // code alone, which is why the bodies return a different small number for each check.
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        // -1000 cannot be mistaken for a result of the body: exit codes run from 0 to 255, and
        // signals give small negative numbers.
        return -1000;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Damages a closed store so that it no longer opens as a database.
void Damage(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    // The loop below writes up to offset 99, so the file must be longer than that. A failed
    // assertion here leaves this helper but not the test that called it.
    ASSERT_GT(bytes.size(), 100u);
    // An SQLite file starts with a 100-byte header. The first 16 bytes, which name the format,
    // stay intact; the fields after them, the page size among them, are overwritten.
    for (size_t i = 16; i < 100; ++i) {
        bytes[i] = static_cast<char>(0xA5);
    }
    WriteBytes(file, bytes);
}

class StoreRecoveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        ASSERT_TRUE(SettingsStore::Open(file, nullptr));
        // Drops whatever notices are pending after the opening, so that a test counts those it
        // causes itself.
        SettingsStore::TakeNotices();
    }
    // Runs before the members are destroyed, so the store is closed by the time TempDir removes
    // the folder.
    void TearDown() override { SettingsStore::Close(); }

    SettingsStore& Store() { return SettingsStore::Instance(); }

    // Files in the folder whose names start with `prefix`.
    std::vector<fs::path> Files(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // Taking the notices empties the queue: a second call lists just what was raised since the
    // first.
    std::vector<StoreNotice::Kind> NoticeKinds() {
        std::vector<StoreNotice::Kind> kinds;
        for (const StoreNotice& n : SettingsStore::TakeNotices()) {
            kinds.push_back(n.kind);
        }
        return kinds;
    }

    // Must be declared before `file`, whose initializer reads it.
    TempDir dir;
    fs::path file = dir / "settings.db";
};

TEST_F(StoreRecoveryTest, TransactionKeepsAllOrNothing) {
    {
        StoreTransaction t;
        EXPECT_TRUE(Store().SetFloat("coin", 4321));
        EXPECT_TRUE(Store().SetString("userName", "Asha"));
        EXPECT_EQ(Store().GetFloat("coin"), 4321);  // its own writes are seen inside it
        EXPECT_TRUE(t.Commit());
    }
    {
        // Goes out of scope without Commit, so both writes are undone: coin returns to 4321 and
        // userName to Asha.
        StoreTransaction dropped;
        Store().SetFloat("coin", 1);
        Store().SetString("userName", "Nobody");
    }
    {
        // An inner commit is not final until the outermost one succeeds. The first inner
        // transaction commits coin = 2, the second is dropped, and that makes outer.Commit() fail,
        // so coin = 2 is lost as well.
        StoreTransaction outer;
        {
            StoreTransaction inner;
            Store().SetFloat("coin", 2);
            EXPECT_TRUE(inner.Commit());
        }
        {
            StoreTransaction droppedInner;
            Store().SetString("userName", "Inner");
        }
        EXPECT_FALSE(outer.Commit());
    }
    // Also shows that the store takes grouped writes again after the failed outer commit.
    EXPECT_TRUE(PlayerPrefs::WriteTogether([] { PlayerPrefs::SetInt("sound", 1); }));
    // Reopening makes the checks below read what reached the file, not values held by the store
    // that wrote them.
    SettingsStore::Close();
    ASSERT_TRUE(SettingsStore::Open(file, nullptr));
    EXPECT_EQ(Store().GetFloat("coin"), 4321);
    EXPECT_EQ(Store().GetString("userName"), "Asha");
    EXPECT_EQ(Store().GetInt("sound"), 1);
}

// A process killed inside a transaction leaves none of its writes; killed after the commit, all.
TEST_F(StoreRecoveryTest, KillInsideATransactionLeavesNothing) {
    Store().SetFloat("coin", 100);
    // An SQLite connection must not be carried across a fork, so the parent closes its own first
    // and the child opens another.
    SettingsStore::Close();
    // The order matters: the uncommitted pass leaves coin at 100 and no userName, which is the
    // state the committed pass starts from.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after the commit" : "killed before the commit");
        int code = InChild([&] {
            if (!SettingsStore::Open(file, nullptr)) {
                return 3;
            }
            // SIGKILL runs no destructors, so neither this object nor Close can tidy up. Whether
            // the writes survive depends on what the file holds at that moment.
            StoreTransaction t;
            SettingsStore::Instance().SetFloat("coin", 200);
            SettingsStore::Instance().SetString("userName", "Guest");
            if (commit && !t.Commit()) {
                return 4;
            }
            ::raise(SIGKILL);
            return 5;
        });
        // Matches the signal alone; a failed open or commit would show up as 3 or 4 instead.
        EXPECT_EQ(code, -SIGKILL);
        ASSERT_TRUE(SettingsStore::Open(file, nullptr));
        EXPECT_EQ(Store().GetFloat("coin"), commit ? 200 : 100);
        EXPECT_EQ(Store().HasKey("userName"), commit);
        SettingsStore::Close();
    }
}

// A write that the disk refuses (here: a file-size limit, as a full disk does) is reported once,
// the setter says so, and the key still reads what the file holds.
TEST_F(StoreRecoveryTest, FailedWriteIsReportedOnceAndTheStoredValueStays) {
    Store().SetFloat("coin", 4321);
    SettingsStore::Close();
    int code = InChild([&] {
        if (!SettingsStore::Open(file, nullptr)) {
            return 3;
        }
        SettingsStore::TakeNotices();
        int failures = 0;
        // The weights tell the kinds apart in one number: a single WriteFailed gives 1, while a
        // notice of another kind adds 100 and fails the check below.
        auto subscription = SettingsStore::Noticed().Subscribe(
            [&](const StoreNotice& n) { failures += n.kind == StoreNotice::Kind::WriteFailed ? 1 : 100; });
        ::signal(SIGXFSZ, SIG_IGN);
        // Set after the store is open, so that the writes are hit and not the opening. With
        // SIGXFSZ ignored, a write past the one-byte limit returns an error; by default the signal
        // would end the child.
        rlimit limit{1, 1};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 4;
        }
        SettingsStore& store = SettingsStore::Instance();
        bool wrote = store.SetFloat("coin", 4221);
        // The second failure must be returned to the caller too, but must not raise a second
        // notice.
        bool wroteAgain = store.SetFloat("coin", 4121);
        if (wrote || wroteAgain || !store.LastWriteFailed()) {
            return 5;
        }
        if (store.GetFloat("coin") != 4321) {
            return 6;
        }
        // The same notice reaches subscribers and also waits in the queue for TakeNotices, so each
        // side must have seen exactly one.
        if (failures != 1 || SettingsStore::TakeNotices().size() != 1) {
            return 7;
        }
        return 0;
    });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(SettingsStore::Open(file, nullptr));
    EXPECT_EQ(Store().GetFloat("coin"), 4321);
    // The size limit ended with the child, so the same file takes writes again here.
    EXPECT_TRUE(Store().SetFloat("coin", 1));
    EXPECT_FALSE(Store().LastWriteFailed());
}

// A store the program may read but not write opens read-only: its values, not a new player's, and
// a notice that changes are not kept. The child gives up root, for whom no file is read-only.
TEST_F(StoreRecoveryTest, ReadOnlyStoreShowsItsValuesAndSaysChangesAreNotKept) {
    Store().SetFloat("coin", 4321);
    Store().SetInt("isFirstGameLaunch", 1);
    SettingsStore::Close();
    // mkdtemp makes the folder accessible to its owner alone. Another user needs 0755 to reach the
    // file, and still cannot create files beside it.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    int code = InChild([&] {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 2;
        }
        if (!SettingsStore::Open(file, nullptr)) {
            return 3;
        }
        SettingsStore& store = SettingsStore::Instance();
        // Taking the notices here also empties the queue, so the later check sees just what the
        // refused write and copy might add.
        std::vector<StoreNotice> notices = SettingsStore::TakeNotices();
        if (notices.size() != 1 || notices[0].kind != StoreNotice::Kind::ReadOnly ||
            notices[0].message.find("will not be kept") == std::string::npos) {
            return 4;
        }
        if (!store.ReadOnly() || store.GetFloat("coin") != 4321 || store.GetInt("isFirstGameLaunch") != 1) {
            return 5;
        }
        // The refused write returns false and leaves 4321 readable, and a read-only store makes no
        // copy.
        if (store.SetFloat("coin", 10) || store.GetFloat("coin") != 4321 || store.Backup()) {
            return 6;
        }
        // Told once: the read-only notice already says that changes are not kept.
        if (!SettingsStore::TakeNotices().empty()) {
            return 7;
        }
        return 0;
    });
    EXPECT_EQ(code, 0);
    ::chmod(file.c_str(), 0644);
    // Lack of write permission must not be taken for damage, which would move the player's file
    // aside.
    EXPECT_TRUE(Files("settings.db.corrupt-").empty());
}

TEST_F(StoreRecoveryTest, DamagedStoreIsRestoredFromItsLastGoodCopy) {
    Store().SetFloat("coin", 4321);
    Store().SetString("userName", "Asha");
    // Save leaves the copy behind, holding 4321 and Asha. The write of 4000 below comes too late
    // for it, so the restored store reads 4321.
    ASSERT_TRUE(PlayerPrefs::Save());
    Store().SetFloat("coin", 4000);  // after the copy: lost with the damage
    SettingsStore::Close();
    Damage(file);

    std::string log;
    {
        // Captures the log during this one Open; the scope ends the capture before the checks run.
        CapturedLog captured;
        ASSERT_TRUE(SettingsStore::Open(file, nullptr));
        log = captured.text;
    }
    EXPECT_EQ(Store().GetFloat("coin"), 4321);
    EXPECT_EQ(Store().GetString("userName"), "Asha");
    EXPECT_EQ(NoticeKinds(), std::vector{StoreNotice::Kind::Restored});
    EXPECT_NE(log.find("restored"), std::string::npos) << log;
    // The damaged file is kept under a new name rather than deleted.
    EXPECT_EQ(Files("settings.db.corrupt-").size(), 1u);
    // The copy stays as it was; the restored store takes writes and keeps them.
    EXPECT_TRUE(fs::exists(StoreBackup::CopyOf(file)));
    EXPECT_TRUE(Store().SetFloat("coin", 4500));
    SettingsStore::Close();
    // A second opening must find a sound store: reading 4500, not 4321, with no notices shows that
    // the copy was not restored again.
    ASSERT_TRUE(SettingsStore::Open(file, nullptr));
    EXPECT_EQ(Store().GetFloat("coin"), 4500);
    EXPECT_TRUE(NoticeKinds().empty());
}

TEST_F(StoreRecoveryTest, MissingStoreIsRestoredFromItsCopy) {
    Store().SetFloat("coin", 4321);
    ASSERT_TRUE(Store().Backup());
    SettingsStore::Close();
    // SQLite may keep recent writes in the -wal file, with -shm as its index, so all three must go
    // for the store to count as missing. Removing a file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(file.string() + suffix);
    }
    ASSERT_TRUE(SettingsStore::Open(file, nullptr));
    EXPECT_EQ(Store().GetFloat("coin"), 4321);
    EXPECT_EQ(NoticeKinds(), std::vector{StoreNotice::Kind::Restored});
}

TEST_F(StoreRecoveryTest, WhenTheCopyIsDamagedTooBothAreMovedAsideAndAFreshStoreStarts) {
    Store().SetFloat("coin", 4321);
    ASSERT_TRUE(Store().Backup());
    SettingsStore::Close();
    Damage(file);
    Damage(StoreBackup::CopyOf(file));

    ASSERT_TRUE(SettingsStore::Open(file, nullptr));
    EXPECT_FALSE(Store().HasKey("coin"));
    EXPECT_EQ(NoticeKinds(), std::vector{StoreNotice::Kind::StartedAfresh});
    // The two prefixes do not overlap: a name starting with settings.db.backup.corrupt- does not
    // match settings.db.corrupt-, so each count covers one file.
    EXPECT_EQ(Files("settings.db.corrupt-").size(), 1u);
    EXPECT_EQ(Files("settings.db.backup.corrupt-").size(), 1u);
    EXPECT_FALSE(fs::exists(StoreBackup::CopyOf(file)));
}

TEST_F(StoreRecoveryTest, CopyIsNotWrittenInsideATransactionNorFromTheMemoryStore) {
    {
        StoreTransaction t;
        Store().SetFloat("coin", 1);
        // The transaction is still open and coin = 1 is not committed; it is dropped at the end of
        // this block.
        EXPECT_FALSE(Store().Backup());
    }
    EXPECT_FALSE(fs::exists(StoreBackup::CopyOf(file)));
    SettingsStore::Close();
    std::string error;
    // Instance can still be used after Close, but there is no file behind it to copy, so Backup
    // fails and fills in the reason.
    EXPECT_FALSE(Store().Backup(&error));
    EXPECT_FALSE(error.empty());
}

TEST_F(StoreRecoveryTest, UnopenableStoreRaisesANoticeTakenOnce) {
    // A regular file stands where the path needs a folder. Opening fails this way even for root,
    // whom file permissions would not stop.
    WriteBytes(dir / "plain-file", "x");
    EXPECT_FALSE(SettingsStore::Open(dir / "plain-file" / "settings.db", nullptr));
    std::vector<StoreNotice> notices = SettingsStore::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::Unavailable);
    EXPECT_NE(notices[0].message.find("will not be kept"), std::string::npos) << notices[0].message;
    EXPECT_TRUE(SettingsStore::TakeNotices().empty());
}

}  // namespace
}  // namespace engine
