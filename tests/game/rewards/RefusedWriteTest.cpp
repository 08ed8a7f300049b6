// A store that refuses a write part way through a payment (here a trigger on one key, as a full
// disk would) keeps neither the coins nor the change that goes with them, and the game goes on:
// the chest stays full and the claim stays open, to be tried again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/DataFolder.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/MagicChest.h"
#include "game/settings/CoinBalance.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

class RefusedWriteTest : public RewardsFixture {
  protected:
    // Runs one SQL text on the store's file through a connection of its own.
    static void OnTheStoreFile(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(engine::DataFolder::File("settings.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    static void Refuse(const std::string& key) {
        OnTheStoreFile("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = '" + key +
                       "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    static void Allow() { OnTheStoreFile("DROP TRIGGER refuse"); }
};

TEST_F(RefusedWriteTest, ARefusedChestCollectionPaysNothingAndStaysFull) {
    CoinBalance::Set(1000);
    LoadMenu();
    MagicChest& chest = *MagicChest::instance;
    ASSERT_TRUE(StepUntil([&] { return chest.canCollect; }, 15 * 70));
    int shown = -1;
    auto display = CoinBalance::OnChanged.Subscribe([&](int coins) { shown = coins; });
    Refuse("lastTimerCollect");
    chest.OnCollectTreaure();
    EXPECT_EQ(CoinBalance::Coins(), 1000);
    EXPECT_EQ(shown, 1000);
    EXPECT_EQ(chest.lastCollectTime, 0);
    EXPECT_TRUE(chest.canCollect);
    Allow();
    chest.OnCollectTreaure();
    EXPECT_EQ(CoinBalance::Coins(), 1050);
    EXPECT_EQ(chest.lastCollectTime, 1);
}

TEST_F(RefusedWriteTest, ARefusedClaimPaysNothingAndCanBeClaimedAgain) {
    CoinBalance::Set(1000);
    StoreCounter("won50", 50, false);
    LoadMenu();
    Open(AchievementInterface::instance->AchievementBoard.get());
    AchievemetItem* row = nullptr;
    for (AchievemetItem* item : Rows(AchievementInterface::instance->Content.get()))
        if (item->nameId == "won50")
            row = item;
    ASSERT_NE(row, nullptr);
    Refuse("won50");
    EXPECT_TRUE(row->claim->Press());
    EXPECT_EQ(CoinBalance::Coins(), 1000);
    EXPECT_EQ(Counter("won50"), R"({"progress":"50","isClaimed":"False"})");
    EXPECT_EQ(coinBursts, 0);
    Allow();
    EXPECT_TRUE(row->claim->Press());
    EXPECT_EQ(CoinBalance::Coins(), 6000);
    EXPECT_EQ(Counter("won50"), R"({"progress":"50","isClaimed":"True"})");
}

}  // namespace
}  // namespace rewardstest
