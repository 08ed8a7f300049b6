// The magic chest: the countdown in real seconds, full and collected, the ladder of stages, the
// seconds kept across leaving the menu, and stored stages it cannot use.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/media/Audio.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rewards/MagicChest.h"
#include "game/settings/CoinBalance.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

using engine::PlayerPrefs;

// Drives the chest through a loaded menu by stepping frames on the test clock. The stage
// (lastTimerCollect) lives in PlayerPrefs and the counted seconds in the static
// MagicChest::elapsedTime, so both outlast the scene.
class MagicChestTest : public RewardsFixture {
  protected:
    // Looks the instance up on each call, so it follows the chest that the latest LoadMenu built.
    // A test must load the menu before using it.
    MagicChest& chest() { return *MagicChest::instance; }
    std::string Shown() { return chest().TimerButon->FindChild("text")->GetComponent<engine::Text>()->text; }
    std::string ItemText(int stage, const char* path) {
        return chest().rewardsGameObj[stage]->FindChild(path)->GetComponent<engine::Text>()->text;
    }
    // Runs frames until the chest is full; returns the real seconds that took.
    double SecondsUntilFull() {
        const double start = engine::Time::unscaledTime();
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, which does not compile
        // in a function returning double. The limit of 15 * 60 * 25 = 22500 frames is 25 minutes
        // at 15 frames a second, longer than the 20-minute last stage.
        EXPECT_TRUE(StepUntil([this] { return chest().canCollect; }, 15 * 60 * 25));
        return engine::Time::unscaledTime() - start;
    }
};

TEST_F(MagicChestTest, AFreshInstallShowsFiftyNineSecondsAtOnceAndIsFullAMinuteLater) {
    LoadMenu();
    EXPECT_EQ(chest().lastCollectTime, 0);
    EXPECT_EQ(Shown(), "00:59");
    EXPECT_EQ(ItemText(0, "Timer/text"), "00:59");
    // Rows of stages still to come show their whole duration, with the minutes unpadded, unlike
    // the running countdown.
    EXPECT_EQ(ItemText(1, "Timer/text"), "2:00");
    EXPECT_EQ(ItemText(5, "Timer/text"), "20:00");
    EXPECT_EQ(ItemText(5, "Coins/text"), "800");
    EXPECT_EQ(chest().rewardsGameObj[0]->GetComponent<engine::Image>()->color, chest().currentColor);
    // 58 whole seconds pass after the first display: 59 - 58 = 1. The extra half second keeps the
    // check clear of the moment the text changes.
    StepSeconds(58.5);
    EXPECT_EQ(Shown(), "00:01");
    StepSeconds(1);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_FALSE(chest().canCollect);
    EXPECT_TRUE(chest().TimerButon->activeSelf());
    // Full one second after 00:00, a minute after the first display.
    EXPECT_NEAR(SecondsUntilFull(), 0.5, 0.1);
    EXPECT_FALSE(chest().TimerButon->activeSelf());
    EXPECT_TRUE(chest().collectButton->activeSelf());
    EXPECT_EQ(chest().collectButton->FindChild("text")->GetComponent<engine::Text>()->text, "50");
    EXPECT_EQ(chest().infoText->text, "Collect your reward: 50");
    EXPECT_EQ(chest().chest->sprite, chest().chestFull);
    EXPECT_TRUE(chest().collectWindowButton->activeSelf());
    EXPECT_FALSE(chest().closeWindowButton->activeSelf());
}

TEST_F(MagicChestTest, CollectingPaysOnceAndStartsTheNextStage) {
    CoinBalance::Set(1000);
    LoadMenu();
    SecondsUntilFull();
    chest().Panel->SetActive(true);
    chest().OnCollectTreaure();
    // The first call has emptied the chest, so the second adds nothing: 1000 + 50, not 1100.
    chest().OnCollectTreaure();
    EXPECT_EQ(CoinBalance::Coins(), 1050);
    EXPECT_EQ(PlayerPrefs::GetInt("lastTimerCollect"), 1);
    EXPECT_EQ(chest().lastCollectTime, 1);
    EXPECT_EQ(MagicChest::elapsedTime, 1);  // the next stage's first second is shown at once
    EXPECT_EQ(Shown(), "01:59");
    EXPECT_EQ(chest().rewardsGameObj[0]->GetComponent<engine::Image>()->color, engine::Color::White());
    EXPECT_EQ(chest().rewardsGameObj[1]->GetComponent<engine::Image>()->color, chest().currentColor);
    EXPECT_EQ(chest().chest->sprite, chest().chestEmpty);
    EXPECT_FALSE(chest().collectWindowButton->activeSelf());
    EXPECT_TRUE(chest().closeWindowButton->activeSelf());
    // The window closes two seconds later.
    StepSeconds(1.9);
    // Checked at 1.9 s and again at 2.1 s, so the delay is bracketed without needing a frame at
    // exactly 2 s.
    EXPECT_TRUE(chest().Panel->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(chest().Panel->activeSelf());
}

TEST_F(MagicChestTest, TheLastStageRepeats) {
    // 5 is the last index of the ladder; collecting there stores 5 again instead of moving on to
    // 6.
    PlayerPrefs::SetInt("lastTimerCollect", 5);
    CoinBalance::Set(0);
    LoadMenu();
    EXPECT_EQ(Shown(), "19:59");
    // 19:59 is on show, yet 1200 s remain: 1199 down to 00:00 and one more until full. The
    // tolerance absorbs the frames LoadMenu has already run.
    EXPECT_NEAR(SecondsUntilFull(), 20 * 60, 0.2);
    chest().OnCollectTreaure();
    EXPECT_EQ(CoinBalance::Coins(), 800);
    EXPECT_EQ(PlayerPrefs::GetInt("lastTimerCollect"), 5);
    EXPECT_EQ(Shown(), "19:59");
    EXPECT_FALSE(chest().canCollect);
}

TEST_F(MagicChestTest, TheCountdownGoesOnFromWhereTheMenuWasLeft) {
    LoadMenu();
    StepSeconds(20);
    const int counted = MagicChest::elapsedTime;
    EXPECT_GE(counted, 20);
    LeaveMenu();
    StepSeconds(300);  // a round at the table does not count
    EXPECT_EQ(MagicChest::elapsedTime, counted);
    LoadMenu();
    // The reloaded chest counts one second at its first display, as a new stage does. With 21
    // counted before, it stands at 22 and shows 60 - 21 - 1 = 38 seconds, and is full 39 seconds
    // later.
    EXPECT_EQ(MagicChest::elapsedTime, counted + 1);
    EXPECT_EQ(Shown(), MagicChest::TimeText(60 - counted - 1));
    EXPECT_NEAR(SecondsUntilFull(), 60 - counted, 0.2);
    // Full when the menu is left: full at once on the way back.
    LeaveMenu();
    LoadMenu();
    EXPECT_TRUE(chest().canCollect);
}

TEST_F(MagicChestTest, AStoredStageOutsideTheLadderReadsAsTheFirst) {
    // -1 and 6 lie just outside the valid stages 0 to 5.
    for (int stored : {-1, 6, 99}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt("lastTimerCollect", stored);
        // The static count survives LeaveMenu, so without this reset the later passes would go on
        // from the earlier one and not show 00:59.
        MagicChest::elapsedTime = 0;
        LoadMenu();
        EXPECT_EQ(chest().lastCollectTime, 0);
        EXPECT_EQ(Shown(), "00:59");
        EXPECT_GE(LogCount("is not one of the ladder's"), 1);
        LeaveMenu();
    }
}

TEST_F(MagicChestTest, ANotFullChestPaysNothing) {
    CoinBalance::Set(10);
    LoadMenu();
    chest().OnCollectTreaure();
    EXPECT_EQ(CoinBalance::Coins(), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("lastTimerCollect"), 0);
    EXPECT_EQ(chest().lastCollectTime, 0);
}

TEST_F(MagicChestTest, TheTimeTextHasTwoDigitsEach) {
    EXPECT_EQ(MagicChest::TimeText(1199), "19:59");
    EXPECT_EQ(MagicChest::TimeText(60), "01:00");
    EXPECT_EQ(MagicChest::TimeText(59), "00:59");
    EXPECT_EQ(MagicChest::TimeText(0), "00:00");
}

}  // namespace
}  // namespace rewardstest
