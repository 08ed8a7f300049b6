// Nothing paid twice, nothing lost: a child process runs the real main menu headless and collects
// the magic chest up its ladder and claims every achievement, and is killed with SIGKILL at many
// points along the way. Whatever the moment, the store afterwards holds exactly the coins that its
// stored chest stage and claimed flags account for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>

#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/AchievementCounter.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/MagicChest.h"
#include "game/rewards/RewardData.h"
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
// The chest is collected up to its last stage (a collection there would leave no trace in the
// stage), then every achievement is claimed: one action a frame.
constexpr int kCollections = MagicChest::kStages - 1;

class RewardsKillTest : public RewardsFixture {
  protected:
    // The store every child starts from: a player who has played before, on a day whose quests are
    // drawn, every achievement at its target and unclaimed.
    void WriteStartingStore(const fs::path& file) {
        ASSERT_TRUE(engine::SettingsStore::Open(file, nullptr));
        UserProfileManager::WriteFirstLaunchValues();
        CoinBalance::Set(kBalance);
        UserPrefs::Language("English");
        PlayerPrefs::SetInt("LastDayQuest", 5);
        PlayerPrefs::SetString("QuestList", "0,1,2");
        for (const auto& a : RewardData::DefaultAchievements())
            StoreCounter(a.nameId, a.condition, false);
        engine::SettingsStore::Close();
    }

    // What the coins must be for the stage and the claims the store holds.
    static int Accounted() {
        const int stage = PlayerPrefs::GetInt("lastTimerCollect");
        const auto& ladder = EconomyData::Default().chestCoins;
        int coins = kBalance + std::accumulate(ladder.begin(), ladder.begin() + stage, 0);
        for (const auto& a : RewardData::DefaultAchievements())
            if (AchievementCounter::Read(PlayerPrefs::GetString(a.nameId)).isClaimed.value_or(true))
                coins += a.reward;
        return coins;
    }

    // The child: the menu on the store at `file`; one byte to `progress` just before every action
    // (and one when all are done), after which it waits for a byte on `go` before going on, so the
    // parent decides how far it gets: a kill sent on reading a byte lands just before that action,
    // or, after a go, inside it or at the next wait. Never returns.
    [[noreturn]] static void DriveMenu(const fs::path& file, int progress, int go) {
        ::alarm(30);  // a child that hangs dies on its own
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
        MagicChest& chest = *MagicChest::instance;
        while (chest.lastCollectTime < kCollections) {
            MagicChest::elapsedTime = 1 << 20;
            if (!clock.StepUntil([&] { return chest.canCollect; }, 60))
                ::_exit(4);
            chest.Panel->SetActive(true);
            report();
            chest.collectWindowButton->GetComponent<engine::Button>()->Press();
            clock.Step();
        }
        AchievementInterface& board = *AchievementInterface::instance;
        board.OnClose();
        clock.Step();
        for (size_t i = 0; i < RewardData::DefaultAchievements().size(); ++i) {
            std::vector<AchievemetItem*> rows = Rows(board.Content.get());
            report();
            if (i < rows.size() && rows[i]->claim)
                rows[i]->claim->Press();
            clock.Step();
        }
        report();
        ::_exit(0);
    }
};

TEST_F(RewardsKillTest, AKillAtAnyPointNeverPaysWithoutItsStoredChangeOrTheReverse) {
    // A write to a child that is already gone must not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    const fs::path start = dataDir / "start.db", file = dataDir / "kill.db";
    WriteStartingStore(start);
    const int actions = kCollections + static_cast<int>(RewardData::DefaultAchievements().size());
    int finished = 0;
    // Every point from just after the menu is up to after the last action, twice over.
    for (int round = 0; round < 2 * (actions + 1); ++round) {
        const int killAfter = round % (actions + 1);
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " actions");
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
            DriveMenu(file, pipeEnds[1], goEnds[0]);
        }
        ::close(pipeEnds[1]);
        ::close(goEnds[0]);
        // killAfter actions are done and the next is about to start. The first pass kills the child
        // while it waits there; the second lets it into that action and kills it a little later (a
        // busy count, not a sleep), inside the action or at its next wait.
        const bool intoTheAction = round > actions;
        char byte = 0;
        int read = 0;
        while (read < killAfter + 1 && ::read(pipeEnds[0], &byte, 1) == 1) {
            ++read;
            if (read <= killAfter || intoTheAction)
                (void)!::write(goEnds[1], "g", 1);
        }
        volatile int spin = 0;
        while (spin < (intoTheAction ? 2000 * (round - actions) : 0))
            spin = spin + 1;
        ::kill(child, SIGKILL);
        ::close(pipeEnds[0]);
        ::close(goEnds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            ++finished;
        }

        std::string error;
        ASSERT_TRUE(engine::SettingsStore::Open(file, &error)) << error;
        const int stage = PlayerPrefs::GetInt("lastTimerCollect");
        EXPECT_GE(stage, 0);
        EXPECT_LE(stage, kCollections);
        EXPECT_EQ(CoinBalance::Coins(), Accounted()) << "stage " << stage;
        for (const auto& a : RewardData::DefaultAchievements())
            EXPECT_TRUE(AchievementCounter::Read(PlayerPrefs::GetString(a.nameId)).error.empty()) << a.nameId;
        // The last kill of each pass comes after everything was done.
        if (killAfter == actions) {
            EXPECT_EQ(stage, kCollections);
            EXPECT_EQ(CoinBalance::Coins(), Accounted());
            EXPECT_GT(CoinBalance::Coins(), kBalance + 900);
        }
        engine::SettingsStore::Close();
    }
    // Only a child let past its last wait can end on its own: every other kill landed mid-way.
    EXPECT_LE(finished, 1);
}

}  // namespace
}  // namespace rewardstest
