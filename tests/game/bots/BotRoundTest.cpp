// Whole rounds at the real table scene: the bots against the human seat driven through its buttons.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "tests/game/bots/RoundDriver.h"
#include "tests/support/HeadlessFixture.h"

using namespace bottest;
using Enums::GameMode;
using Enums::GameState;

namespace {

class BotRoundTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The bots' log lines are many; the checks below do not need them.
        engine::Debug::SetEnabled(false);
    }
};

TEST_F(BotRoundTest, RoundsRunFromTheDealToTheEnd) {
    RoundDriver driver(clock);
    for (int seats : {2, 3}) {
        for (GameMode mode : {GameMode::Knock, GameMode::NoKnock}) {
            for (uint64_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(std::to_string(seats) + " seats, mode " +
                             std::to_string(static_cast<int>(mode)) + ", seed " + std::to_string(seed));
                RoundDriver::Result r = driver.Play(seats, mode, seed);
                EXPECT_TRUE(r.ended);
                EXPECT_EQ(r.error, "");
                EXPECT_NE(r.state, GameState::Running);
                EXPECT_NE(r.state, GameState::None);
                if (mode == GameMode::NoKnock) {
                    EXPECT_NE(r.state, GameState::Knock);
                }
            }
        }
    }
}

// Many seeded rounds, both table sizes and both modes; a round is about 850 frames, so the soak
// program (BotBench --soak) plays the 1000.
TEST_F(BotRoundTest, SeededRoundsAllEndWithEveryCardInOnePlace) {
    RoundDriver driver(clock);
    int ended = 0, errors = 0;
    std::map<GameState, int> states;
    for (uint64_t seed = 100; seed < 200; ++seed) {
        const int seats = seed % 2 ? 3 : 2;
        const GameMode mode = (seed / 2) % 2 ? GameMode::NoKnock : GameMode::Knock;
        RoundDriver::Result r = driver.Play(seats, mode, seed);
        ended += r.ended;
        if (!r.error.empty()) {
            ++errors;
            ADD_FAILURE() << "seed " << seed << ": " << r.error;
        }
        ++states[r.state];
    }
    EXPECT_EQ(ended, 100);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(states[GameState::Running], 0);
}

}  // namespace
