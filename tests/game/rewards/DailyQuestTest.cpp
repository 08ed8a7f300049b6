// The daily quest board: the day check on the date clock, the draw, the reload, the new day's
// lowering and the chest sent back to its first stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/store/PlayerPrefs.h"
#include "game/rewards/AchievementCounter.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/DailyQuest.h"
#include "game/rewards/RewardData.h"
#include "game/settings/CoinBalance.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/RefusedWrites.h"

namespace rewardstest {
namespace {

using engine::PlayerPrefs;

class DailyQuestTest : public RewardsFixture {
  protected:
    std::vector<std::string> TodayIds() {
        std::vector<std::string> ids;
        for (const auto& q : DailyQuest::instance->TodayQuest)
            ids.push_back(q.nameId);
        return ids;
    }
    std::vector<AchievemetItem*> QuestRows() { return Rows(DailyQuest::instance->Content.get()); }
    // Stores a counter on every quest of the pool.
    void StoreEveryQuest(int progress, bool claimed) {
        for (const auto& q : RewardData::DefaultQuests())
            StoreCounter(q.nameId, progress, claimed);
    }
};

TEST_F(DailyQuestTest, TheFirstStartIsANewDay) {
    StoreEveryQuest(13, true);
    PlayerPrefs::SetInt("lastTimerCollect", 4);
    LoadMenu();
    EXPECT_TRUE(DailyQuest::instance->isNewDay);
    EXPECT_TRUE(Logged("Date: 2024-03-05 12:00:00"));
    EXPECT_TRUE(Logged("Date.day: 5 added"));
    EXPECT_EQ(PlayerPrefs::GetInt("LastDayQuest"), 5);
    // Three distinct quests, stored in draw order.
    const auto ids = TodayIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
    const std::string stored = PlayerPrefs::GetString("QuestList");
    std::string expected;
    for (const std::string& id : ids) {
        const auto& pool = RewardData::DefaultQuests();
        const auto it = std::find_if(pool.begin(), pool.end(), [&](const auto& q) { return q.nameId == id; });
        if (!expected.empty())
            expected += ',';
        expected += std::to_string(it - pool.begin());
    }
    EXPECT_EQ(stored, expected);
    // Every quest of the pool was lowered and unclaimed (13 becomes 3), and the chest is back at 0.
    // Today's rows are built after every lowering, so their counts were also capped at the target
    // before their own lowering.
    for (const auto& q : RewardData::DefaultQuests()) {
        const bool today = std::find(ids.begin(), ids.end(), q.nameId) != ids.end();
        const AchievementCounter::Reading r = AchievementCounter::Read(Counter(q.nameId));
        EXPECT_EQ(r.isClaimed, false) << q.nameId;
        if (today)
            EXPECT_LE(r.progress.value_or(-1), 3) << q.nameId;
        else
            EXPECT_EQ(r.progress, 3) << q.nameId;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("lastTimerCollect"), 0);
    ASSERT_EQ(QuestRows().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(QuestRows()[i]->nameId, ids[i]);
}

TEST_F(DailyQuestTest, TheSameDayKeepsTheQuestsAndTheirCounters) {
    LoadMenu();
    const auto first = TodayIds();
    const std::string stored = PlayerPrefs::GetString("QuestList");
    StoreEveryQuest(1, false);
    PlayerPrefs::SetInt("lastTimerCollect", 2);
    LeaveMenu();
    LoadMenu();
    EXPECT_FALSE(DailyQuest::instance->isNewDay);
    EXPECT_EQ(TodayIds(), first);
    EXPECT_EQ(PlayerPrefs::GetString("QuestList"), stored);
    EXPECT_TRUE(Logged("Quest List :" + stored));
    for (const auto& q : RewardData::DefaultQuests())
        EXPECT_EQ(Counter(q.nameId), R"({"progress":"1","isClaimed":"False"})") << q.nameId;
    EXPECT_EQ(PlayerPrefs::GetInt("lastTimerCollect"), 2);
}

// Only the day of the month is stored and compared.
TEST_F(DailyQuestTest, TheSameDayOfTheNextMonthIsNotANewDay) {
    LoadMenu();
    const auto first = TodayIds();
    StoreEveryQuest(6, true);
    LeaveMenu();
    date->SetDate(2024, 4, 5);
    LoadMenu();
    EXPECT_FALSE(DailyQuest::instance->isNewDay);
    EXPECT_EQ(TodayIds(), first);
}

TEST_F(DailyQuestTest, ANewDayLowersEveryQuestCounterByTen) {
    LoadMenu();
    LeaveMenu();
    const auto& pool = RewardData::DefaultQuests();
    StoreCounter(pool[0].nameId, 13, true);
    StoreCounter(pool[1].nameId, 6, true);
    date->SetDate(2024, 3, 6);
    LoadMenu();
    EXPECT_TRUE(DailyQuest::instance->isNewDay);
    EXPECT_TRUE(
        Logged("Achievement " + pool[0].nameId + " string " + R"({"progress":"13","isClaimed":"True"})"));
    // The first quest is lowered first, before any row is built: 13 becomes 3; 6 becomes 0.
    EXPECT_TRUE(Logged(R"({"progress":"3","isClaimed":"False"})"));
    EXPECT_TRUE(
        Logged("Achievement " + pool[1].nameId + " string " + R"({"progress":"6","isClaimed":"True"})") ||
        Logged("Achievement " + pool[1].nameId + " string " + R"({"progress":")" +
               std::to_string(pool[1].condition) + R"(","isClaimed":"True"})"));
    EXPECT_TRUE(Logged(R"({"progress":"0","isClaimed":"False"})"));
    EXPECT_EQ(PlayerPrefs::GetInt("LastDayQuest"), 6);
    // A counter that was never stored is left alone.
    for (const auto& q : pool)
        EXPECT_TRUE(PlayerPrefs::HasKey(q.nameId));
}

TEST_F(DailyQuestTest, AStoredListThatDoesNotNameThreeQuestsDrawsAnew) {
    const int pool = static_cast<int>(RewardData::DefaultQuests().size());
    for (const std::string& bad :
         {std::string("1,2"), std::string(""), std::string("0,1,") + std::to_string(pool),
          std::string("0,-1,2"), std::string("a,b,c"), std::string("1,1,2"),
          std::string("0,1,99999999999")}) {
        SCOPED_TRACE(bad);
        PlayerPrefs::SetInt("LastDayQuest", 5);
        PlayerPrefs::SetString("QuestList", bad);
        StoreEveryQuest(1, false);
        LoadMenu();
        EXPECT_FALSE(DailyQuest::instance->isNewDay);
        ASSERT_EQ(TodayIds().size(), 3u);
        EXPECT_NE(PlayerPrefs::GetString("QuestList"), bad);
        EXPECT_EQ(QuestRows().size(), 3u);
        // Not a new day: nothing was lowered.
        for (const auto& q : RewardData::DefaultQuests())
            EXPECT_EQ(Counter(q.nameId), R"({"progress":"1","isClaimed":"False"})");
        LeaveMenu();
    }
    // A list with more parts reads its first three.
    PlayerPrefs::SetString("QuestList", "2,0,1,3");
    LoadMenu();
    const auto& all = RewardData::DefaultQuests();
    EXPECT_EQ(TodayIds(), (std::vector<std::string>{all[2].nameId, all[0].nameId, all[1].nameId}));
}

TEST_F(DailyQuestTest, AQuestIsClaimedOnceAndCanBeEarnedAgainTheNextDay) {
    CoinBalance::Set(100);
    LoadMenu();
    const AchievementSystem::Achievement quest = DailyQuest::instance->TodayQuest.front();
    for (int i = 0; i < quest.condition; ++i)
        AchievementInterface::Increment(quest.nameId);
    Step();
    Open(DailyQuest::instance->AchievementBoard.get());
    AchievemetItem* row = QuestRows().front();
    ASSERT_TRUE(row->claim->Press());
    EXPECT_EQ(CoinBalance::Coins(), 100 + quest.reward);
    EXPECT_EQ(coinBursts, 1);
    EXPECT_FALSE(row->claim->Press());
    EXPECT_EQ(CoinBalance::Coins(), 100 + quest.reward);
    LeaveMenu();
    date->SetDate(2024, 3, 6);
    LoadMenu();
    // The new day cleared the claim; the count starts over.
    EXPECT_EQ(Counter(quest.nameId).find(R"("isClaimed":"False")") != std::string::npos, true);
}

// The start of a day is one stored change: refused, nothing of it is kept (the claims of the day
// before stand); the next start begins it, once.
TEST_F(DailyQuestTest, ANewDayWhoseStartIsNotStoredIsBegunOnceLater) {
    LoadMenu();
    LeaveMenu();
    const auto& pool = RewardData::DefaultQuests();
    for (const auto& q : pool)
        StoreCounter(q.nameId, q.condition, true);
    auto text = [](int progress, bool claimed) { return AchievementCounter{progress, claimed}.ToText(); };
    date->SetDate(2024, 3, 6);
    testsupport::RefusedWrites::Refuse("LastDayQuest");
    LoadMenu();
    for (const auto& q : pool)
        EXPECT_EQ(Counter(q.nameId), text(q.condition, true)) << q.nameId;
    LeaveMenu();
    testsupport::RefusedWrites::Allow();
    for (int start = 0; start < 2; ++start) {
        LoadMenu();
        for (const auto& q : pool)
            EXPECT_EQ(Counter(q.nameId), text(std::max(q.condition - 10, 0), false)) << q.nameId << start;
        LeaveMenu();
    }
}

}  // namespace
}  // namespace rewardstest
