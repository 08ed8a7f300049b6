// A spin is paid once, whenever the game dies: a child process runs the real main menu headless,
// turns the wheel on a banked spin and lets it stop, and is killed with SIGKILL before, during and
// after the turn. After each kill the next start of the menu settles the store: the spin is still
// banked and nothing was paid, or it was spent and its prize paid exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/scenes/MainMenuScene.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/SceneController.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/FakeDateClock.h"

namespace rewardstest {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

constexpr int kBalance = 10000;
// The stop angle 30 degrees: sector 11.
constexpr int kPick = 0;
constexpr int kSector = 11;
// The child's waits: before the turn, just after it started, mid-turn, after the prize.
constexpr int kWaits = 4;

class WheelKillTest : public RewardsFixture {
  protected:
    static void WriteStartingStore(const fs::path& file) {
        ASSERT_TRUE(engine::SettingsStore::Open(file, nullptr));
        UserProfileManager::WriteFirstLaunchValues();
        CoinBalance::Set(kBalance);
        UserPrefs::Language("English");
        PlayerPrefs::SetInt("LastDayQuest", 5);
        PlayerPrefs::SetString("QuestList", "0,1,2");
        PlayerPrefs::SetInt(FortuneWheelManager::Isspinavailable, 1);
        engine::SettingsStore::Close();
    }

    // The child: one byte to `progress` at every wait, then a byte from `go` before going on.
    [[noreturn]] static void DriveWheel(const fs::path& file, int progress, int go) {
        ::alarm(30);
        if (!engine::SettingsStore::Open(file, nullptr))
            ::_exit(3);
        engine::FakeDateClock::InstallAt(2024, 3, 5);
        SceneController::keepDebugLog = true;
        MainMenuScene::Register();
        engine::SceneManager::LoadScene(MainMenuScene::kName);
        engine::ManualClock clock(15);
        clock.Step(2);
        auto report = [progress, go] {
            char byte = 0;
            if (::write(progress, "x", 1) != 1 || ::read(go, &byte, 1) != 1)
                ::_exit(5);
        };
        report();
        FortuneWheelManager::instance->TurnWheel(kPick);
        clock.Step();
        report();
        clock.Step(30);
        report();
        clock.StepSeconds(FortuneWheelManager::kSpinSeconds);
        report();
        ::_exit(0);
    }
};

TEST_F(WheelKillTest, AKillAtAnyPointOfASpinPaysItOnceOrNotAtAll) {
    ::signal(SIGPIPE, SIG_IGN);
    const fs::path start = dataDir / "start.db", file = dataDir / "kill.db";
    WriteStartingStore(start);
    int spent = 0;
    // Each wait, killed there and let on a little way past it.
    for (int round = 0; round < 2 * kWaits; ++round) {
        const int killAt = round % kWaits + 1;
        const bool intoTheAction = round >= kWaits;
        SCOPED_TRACE("killed at wait " + std::to_string(killAt) + (intoTheAction ? ", let on" : ""));
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(file.string() + suffix);
        fs::copy_file(start, file);
        int pipeEnds[2], goEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        ASSERT_EQ(::pipe(goEnds), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(pipeEnds[0]);
            ::close(goEnds[1]);
            DriveWheel(file, pipeEnds[1], goEnds[0]);
        }
        ::close(pipeEnds[1]);
        ::close(goEnds[0]);
        char byte = 0;
        for (int read = 0; read < killAt && ::read(pipeEnds[0], &byte, 1) == 1;)
            if (++read < killAt || intoTheAction)
                (void)!::write(goEnds[1], "g", 1);
        volatile int busy = 0;
        while (busy < (intoTheAction ? 20000 : 0))
            busy = busy + 1;
        ::kill(child, SIGKILL);
        ::close(pipeEnds[0]);
        ::close(goEnds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        // The next start, then the store's account.
        std::string error;
        ASSERT_TRUE(engine::SettingsStore::Open(file, &error)) << error;
        LoadMenu();
        const int prize = FortuneWheelManager::instance->rewardAmout[kSector];
        EXPECT_EQ(PlayerPrefs::GetInt(FortuneWheelManager::kPrizeDue), 0);
        if (PlayerPrefs::GetInt(FortuneWheelManager::Isspinavailable) > 0) {
            EXPECT_EQ(CoinBalance::Coins(), kBalance);
        } else {
            ++spent;
            EXPECT_EQ(CoinBalance::Coins(), kBalance + prize);
        }
        LeaveMenu();
        engine::SettingsStore::Close();
    }
    // The kills after the turn started found the spin spent, and paid.
    EXPECT_GE(spent, 2 * (kWaits - 1));
}

}  // namespace
}  // namespace rewardstest
