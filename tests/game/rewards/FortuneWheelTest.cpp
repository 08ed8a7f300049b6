// The prize wheel: the banked spin, the turn onto the picked sector over 4 s, the rest angle, the
// prize and its count-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/ManualClock.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/scenes/WheelPanelTemplate.h"
#include "game/settings/CoinBalance.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/RefusedWrites.h"

namespace rewardstest {
namespace {

using engine::PlayerPrefs;

class FortuneWheelTest : public RewardsFixture {
  protected:
    FortuneWheelManager& wheel() { return *FortuneWheelManager::instance; }
    void Bank(int spins) {
        PlayerPrefs::SetInt("isSpinAvailable", spins);
        wheel().CheckDate();
    }
    // Runs frames until the spin has stopped and its count-up is over.
    void SpinToTheEnd() {
        ASSERT_TRUE(StepUntil([this] { return !wheel().isStarted; }, 15 * 10));
        StepSeconds(1);
    }
    float DiscAngle() { return wheel().Circle->transform().localEulerAngles.z; }
};

TEST_F(FortuneWheelTest, AFirstLaunchOffersTheVideoNotTheSpin) {
    LoadMenu();
    EXPECT_FALSE(FortuneWheelManager::isSpinAvailable);
    EXPECT_FALSE(wheel().spinnButton->activeSelf());
    EXPECT_TRUE(wheel().watchVideo->activeSelf());
    // The prizes of the data file are on the disc in sector order.
    engine::GameObject* sectors = wheel().Circle->child(0);
    ASSERT_EQ(sectors->childCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(sectors->child(i)->GetComponentInChildren<engine::Text>(true)->text,
                  std::to_string(wheel().rewardAmout[i]));
}

TEST_F(FortuneWheelTest, ACounterOfThreeStillGivesOneSpin) {
    LoadMenu();
    StoreCounter("Spiner", 0, false);
    Bank(3);
    EXPECT_TRUE(wheel().spinnButton->activeSelf());
    EXPECT_FALSE(wheel().watchVideo->activeSelf());
    wheel().TurnWheel();
    EXPECT_EQ(PlayerPrefs::GetInt("isSpinAvailable"), 0);
    EXPECT_FALSE(wheel().spinnButton->activeSelf());
    EXPECT_TRUE(wheel().watchVideo->activeSelf());
    EXPECT_EQ(Counter("Spiner"), R"({"progress":"1","isClaimed":"False"})");
    SpinToTheEnd();
    const int paid = CoinBalance::Coins();
    wheel().TurnWheel();
    EXPECT_FALSE(wheel().isStarted);
    wheel().OnClickSpinner();
    EXPECT_FALSE(FortuneWheelManager::isSpinAvailable);
    EXPECT_EQ(CoinBalance::Coins(), paid);
}

TEST_F(FortuneWheelTest, ThePickDecidesTheSectorAndItsPrize) {
    struct Case {
        int pick;
        float target, rest;
        int sector;
    } cases[] = {{11, -2160, 0, 0}, {0, -1830, -30, 11}, {5, -1980, -180, 6}, {9, -2100, -300, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        LoadMenu();
        CoinBalance::Set(1000);
        Bank(1);
        wheel().TurnWheel(c.pick);
        EXPECT_EQ(wheel().finalAngle, c.target);
        EXPECT_EQ(CoinBalance::Coins(), 1000);  // paid only when the wheel stops
        SpinToTheEnd();
        EXPECT_EQ(wheel().startAngle, c.rest);
        EXPECT_EQ(DiscAngle(), c.target);
        EXPECT_EQ(FortuneWheelManager::SectorAt(c.rest), c.sector);
        EXPECT_EQ(CoinBalance::Coins(), 1000 + wheel().rewardAmout[c.sector]);
        LeaveMenu();
    }
}

TEST_F(FortuneWheelTest, ARestAngleOfNoSectorIsNoneOfThem) {
    for (float angle : {-15.0f, -29.5f, -331.0f, 30.0f, 90.0f, -360.0f})
        EXPECT_EQ(FortuneWheelManager::SectorAt(angle), -1) << angle;
    // Truncated to whole degrees first: -30.4 is -30.
    EXPECT_EQ(FortuneWheelManager::SectorAt(-30.4f), 11);
    EXPECT_EQ(FortuneWheelManager::SectorAt(-0.5f), 0);
}

// On frames of a quarter second, the 16th frame brings the time to exactly 4.0 s: still turning.
TEST_F(FortuneWheelTest, ExactlyFourSecondsDoNotYetEndTheSpin) {
    LoadMenu();
    Bank(1);
    engine::ManualClock quarters(4);
    wheel().TurnWheel(3);
    quarters.Step(16);
    EXPECT_EQ(wheel().currentLerpRotationTime, 4.0f);
    EXPECT_TRUE(wheel().isStarted);
    EXPECT_EQ(DiscAngle(), wheel().finalAngle);  // the ease has already arrived
    quarters.Step();
    EXPECT_FALSE(wheel().isStarted);
    EXPECT_EQ(wheel().startAngle, -120);
}

TEST_F(FortuneWheelTest, TheTurnEasesInAndOut) {
    EXPECT_EQ(FortuneWheelManager::AngleAt(0, -1830, 0), 0);
    EXPECT_FLOAT_EQ(FortuneWheelManager::AngleAt(0, -1830, 2), -915);
    EXPECT_EQ(FortuneWheelManager::AngleAt(-30, -2160, 4), -2160);
    EXPECT_EQ(FortuneWheelManager::AngleAt(-30, -2160, 9), -2160);
    // Slow at both ends: the first and the last tenth of the time cover less than a tenth of the way.
    EXPECT_GT(FortuneWheelManager::AngleAt(0, -1000, 0.4f), -10);
    EXPECT_LT(FortuneWheelManager::AngleAt(0, -1000, 3.6f), -990);
}

TEST_F(FortuneWheelTest, ASecondSpinStartsFromTheRestAngle) {
    LoadMenu();
    Bank(1);
    wheel().TurnWheel(0);
    SpinToTheEnd();
    ASSERT_EQ(wheel().startAngle, -30);
    Bank(1);
    wheel().TurnWheel(11);
    EXPECT_EQ(wheel().startAngle, -30);
    Step();
    EXPECT_LT(DiscAngle(), -30);
    EXPECT_GT(DiscAngle(), -40);
    SpinToTheEnd();
    EXPECT_EQ(wheel().startAngle, 0);
    EXPECT_EQ(DiscAngle(), -2160);
}

TEST_F(FortuneWheelTest, TwoSpinsOfOneAndTwoHundredShowThreeHundred) {
    LoadMenu();
    CoinBalance::Set(5000);
    wheel().rewardAmout[0] = 100;
    wheel().rewardAmout[11] = 200;
    OpenWheel(&wheel());
    EXPECT_EQ(wheel().RewardedCoinText->text, "0");
    Bank(1);
    wheel().TurnWheel(11);  // sector 0
    SpinToTheEnd();
    EXPECT_EQ(wheel().RewardedCoinText->text, "100");
    Bank(1);
    wheel().TurnWheel(0);  // sector 11
    ASSERT_TRUE(StepUntil([this] { return !wheel().isStarted; }, 15 * 10));
    // The count runs from the last total to the new one over half a second.
    Step(2);
    const int midway = std::stoi(wheel().RewardedCoinText->text);
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 300);
    StepSeconds(1);
    EXPECT_EQ(wheel().RewardedCoinText->text, "300");
    EXPECT_EQ(wheel().CurrentCoinsAmount, 300);
    EXPECT_EQ(CoinBalance::Coins(), 5300);
}

TEST_F(FortuneWheelTest, AWheelThatIsTurningIsNotStartedAgain) {
    LoadMenu();
    CoinBalance::Set(0);
    Bank(1);
    wheel().TurnWheel(11);
    Step(5);
    wheel().AvailSpin();  // a video watched for a spin mid-turn
    wheel().TurnWheel(0);
    EXPECT_EQ(wheel().finalAngle, -2160);
    SpinToTheEnd();
    EXPECT_EQ(CoinBalance::Coins(), wheel().rewardAmout[0]);
}

// The spend and the prize it pays are one stored change: a spend the store refuses turns nothing and
// pays nothing, and the banked spin stays for later.
TEST_F(FortuneWheelTest, ARefusedSpendPaysNothingAndKeepsTheSpin) {
    LoadMenu();
    CoinBalance::Set(10000);
    Bank(1);
    testsupport::RefusedWrites::Refuse(FortuneWheelManager::Isspinavailable);
    wheel().TurnWheel(11);
    EXPECT_FALSE(wheel().isStarted);
    StepSeconds(6);
    EXPECT_EQ(CoinBalance::Coins(), 10000);
    EXPECT_EQ(PlayerPrefs::GetInt(FortuneWheelManager::Isspinavailable), 1);
    EXPECT_TRUE(wheel().spinnButton->activeSelf());
    EXPECT_EQ(std::count(engine::Toast::history().begin(), engine::Toast::history().end(),
                         "A change could not be saved. Is the disk full?"),
              1);

    // A new start with the store writable again: the banked spin pays once.
    testsupport::RefusedWrites::Allow();
    LoadMenu();
    wheel().TurnWheel(11);
    SpinToTheEnd();
    EXPECT_EQ(CoinBalance::Coins(), 10000 + wheel().rewardAmout[0]);
    LoadMenu();
    EXPECT_FALSE(FortuneWheelManager::isSpinAvailable);
    EXPECT_EQ(CoinBalance::Coins(), 10000 + wheel().rewardAmout[0]);
}

// A game that ends while the wheel turns has still won the prize it was spun for: it is paid when
// the wheel next starts, and only then.
TEST_F(FortuneWheelTest, ASpinCutShortIsPaidAtTheNextStart) {
    LoadMenu();
    CoinBalance::Set(1000);
    Bank(1);
    wheel().TurnWheel(0);  // sector 11
    const int prize = wheel().rewardAmout[11];
    StepSeconds(1);
    LeaveMenu();
    EXPECT_EQ(CoinBalance::Coins(), 1000);
    LoadMenu();
    EXPECT_EQ(CoinBalance::Coins(), 1000 + prize);
    StepSeconds(1);
    EXPECT_EQ(wheel().RewardedCoinText->text, std::to_string(prize));
    LoadMenu();
    EXPECT_EQ(CoinBalance::Coins(), 1000 + prize);
}

TEST_F(FortuneWheelTest, APrizeOfTheLargestIntFillsTheBalanceWithoutWrapping) {
    for (int balance : {0, 537000000, INT_MAX}) {
        SCOPED_TRACE(balance);
        LoadMenu();
        CoinBalance::Set(balance);
        wheel().rewardAmout[0] = INT_MAX;
        Bank(1);
        wheel().TurnWheel(11);  // sector 0
        SpinToTheEnd();
        EXPECT_EQ(CoinBalance::Coins(), INT_MAX);
        EXPECT_EQ(wheel().RewardedCoinText->text, std::to_string(INT_MAX));
    }
}

TEST_F(FortuneWheelTest, ATripleClickOnSpinSpinsOnceAndStartsNoVideo) {
    LoadMenu();
    Bank(1);
    OpenWheel(&wheel());
    StepSeconds(0.4);
    ASSERT_TRUE(wheel().spinnButton->activeInHierarchy());
    int videos = 0;
    wheel().watchVideo->GetComponent<engine::Button>()->onClick.AddListener([&] { ++videos; });
    engine::Rect r = engine::Rect::WorldBoundsOf(wheel().spinnButton->transform());
    const engine::Vec2 at{(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
    auto click = [&] {
        engine::EventSystem::PointerDown(at);
        engine::EventSystem::PointerUp(at);
        Step();
    };
    // Three clicks a frame apart: the first spins; Watch Video takes Spin's place at once, under the
    // pointer, and lets the other two pass.
    click();
    EXPECT_TRUE(wheel().isStarted);
    EXPECT_TRUE(wheel().watchVideo->activeInHierarchy());
    click();
    click();
    EXPECT_EQ(videos, 0);
    // Once it has settled it is a button like any other.
    StepSeconds(0.4);
    click();
    EXPECT_EQ(videos, 1);
}

}  // namespace
}  // namespace rewardstest
