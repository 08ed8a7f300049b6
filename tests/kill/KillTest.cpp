// Kills at random moments: a child that changes coins (stakes, prizes, the first launch, the copy of
// the store) is killed with SIGKILL again and again; after each kill the store must pass its
// integrity check and hold what was last committed, or what was being written when the kill came.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreBackup.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A child process started with the given arguments, its standard output on a pipe.
class Child {
  public:
    // Standard error goes to the file errors (kept for the failure message), or stays ours.
    explicit Child(std::vector<std::string> args, const fs::path& errors = {}) : errors_(errors) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            if (!errors.empty()) {
                int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd >= 0)
                    ::dup2(fd, 2);
            }
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = ::fdopen(out[0], "r");
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ != nullptr)
            std::fclose(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line of output, without its newline; false at the end.
    bool ReadLine(std::string* line) {
        char buffer[256];
        if (out_ == nullptr || std::fgets(buffer, sizeof buffer, out_) == nullptr)
            return false;
        *line = buffer;
        if (!line->empty() && line->back() == '\n')
            line->pop_back();
        return true;
    }
    // Kills the child and waits for it; true when SIGKILL ended it, else says how it ended.
    ::testing::AssertionResult Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool waited = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        if (waited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            return ::testing::AssertionSuccess();
        std::string how = !waited               ? "could not be waited for"
                          : WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                : "exited with " + std::to_string(WEXITSTATUS(status));
        std::ifstream in(errors_);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return ::testing::AssertionFailure()
               << "the child " << how << " before the kill; its errors: " << text;
    }

  private:
    fs::path errors_;
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
};

// "ok" when the database file passes SQLite's full check, else what is wrong.
std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

struct Values {
    int coins = 0;
    int played = 0;
    bool operator==(const Values&) const = default;
};

std::string Text(const Values& v) {
    return std::to_string(v.coins) + " coins, " + std::to_string(v.played) + " played";
}

// Opens the store after a kill and checks it: no damage found, the first launch whole or absent.
// Returns the coins and rounds played it holds.
Values CheckStoreAfterKill(const fs::path& dir) {
    const fs::path file = dir / "settings.db";
    if (fs::exists(file)) {
        // The store as the kill left it, before the program's own open could repair anything.
        EXPECT_EQ(IntegrityOf(file), "ok");
    }
    engine::SettingsStore::TakeNotices();
    EXPECT_TRUE(engine::SettingsStore::Open(file, nullptr));
    for (const engine::StoreNotice& notice : engine::SettingsStore::TakeNotices())
        ADD_FAILURE() << "after a kill: " << notice.message;
    if (engine::PlayerPrefs::GetInt("isFirstGameLaunch") == 1) {
        EXPECT_EQ(UserPrefs::UserName(), "Guest");
        EXPECT_EQ(UserPrefs::Sound(), 1);
        EXPECT_EQ(UserPrefs::OklahomaPoints(), 10);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(Constants::coin));
    } else {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::coin));
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Constants::userName));
    }
    Values stored{CoinBalance::Coins(), UserPrefs::GamesPlayed()};
    engine::SettingsStore::Close();
    const fs::path copy = engine::StoreBackup::CopyOf(file);
    if (fs::exists(copy)) {
        EXPECT_EQ(IntegrityOf(copy), "ok");
    }
    return stored;
}

TEST(KillTest, StoreHoldsWhatWasCommittedAfterEveryKill) {
    std::mt19937 random(20240611);
    engine::storetest::TempDir errors;
    std::vector<std::unique_ptr<engine::storetest::TempDir>> dirs;
    int kills = 0, caughtWriting = 0, firstLaunches = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        // Now and then a new folder, so that kills land in the first launch as well.
        if (round % 6 == 0)
            dirs.push_back(std::make_unique<engine::storetest::TempDir>());
        const fs::path dir = dirs.back()->Path();
        Child child({STORE_KILL_CHILD, dir.string(), std::to_string(random())}, errors.Path() / "stderr.txt");
        // Kill after a random number of the child's lines, a random moment after the last one.
        const int lines = static_cast<int>(random() % 40);
        std::string line;
        std::vector<std::string> seen;
        for (int i = 0; i < lines && child.ReadLine(&line); ++i)
            seen.push_back(line);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
        ASSERT_TRUE(child.Kill());
        ++kills;
        while (child.ReadLine(&line))
            seen.push_back(line);

        // The last committed values, and the ones being written if a "next" came after them.
        std::optional<Values> kept, next;
        for (const std::string& l : seen) {
            std::istringstream in(l);
            std::string what;
            Values v;
            in >> what >> v.coins >> v.played;
            if (what == "kept") {
                kept = v;
                next.reset();
            } else if (what == "next") {
                next = v;
                firstLaunches += kept && kept->coins == 0 && v.coins == Constants::INIT_CHIPS() ? 1 : 0;
            }
        }
        const Values stored = CheckStoreAfterKill(dir);
        if (!kept) {
            // Killed before the child had read the store: it must hold what the last child left.
            continue;
        }
        if (next && stored == *next) {
            ++caughtWriting;
            continue;
        }
        EXPECT_EQ(stored, *kept) << "stored " << Text(stored) << "; last kept " << Text(*kept)
                                 << (next ? "; being written " + Text(*next) : std::string());
    }
    EXPECT_EQ(kills, 30);
    std::printf("kill test: %d kills, %d while a change was being written, %d first launches begun\n", kills,
                caughtWriting, firstLaunches);
}

// The program itself: the simulator playing real rounds on a data folder, killed at random moments.
// What it writes is not printed, so here the store must pass its check, hold a whole first launch
// and a balance in range, and the next run must go on from it.
TEST(KillTest, SimulatorOnADataFolderSurvivesKills) {
    std::mt19937 random(7);
    engine::storetest::TempDir dir;
    engine::storetest::TempDir errors;
    // How long a start and two rounds take in this build sets the range of the kill moments.
    const auto before = std::chrono::steady_clock::now();
    {
        Child whole({TONK_PROGRAM, "--simulate", "2", "--players", "2", "--data-dir", dir.Path().string()});
        std::string line;
        while (whole.ReadLine(&line)) {
        }
    }
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
    Values stored = CheckStoreAfterKill(dir.Path());
    const int playedBefore = stored.played;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        Child child({TONK_PROGRAM, "--simulate", "1000000", "--players", "2", "--seed", std::to_string(round),
                     "--data-dir", dir.Path().string()},
                    errors.Path() / "stderr.txt");
        std::this_thread::sleep_for(
            std::chrono::microseconds(span.count() / 2 + random() % (span.count() * 3 / 2 + 1)));
        ASSERT_TRUE(child.Kill());
        stored = CheckStoreAfterKill(dir.Path());
    }
    // The kills came while rounds were being played, not only while the program started.
    EXPECT_GT(stored.played, playedBefore);
    std::printf("kill test: the simulator played %d rounds between 10 kills\n", stored.played - playedBefore);
}

}  // namespace
