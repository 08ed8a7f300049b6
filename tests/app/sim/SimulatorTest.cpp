/*
 * Plays whole rounds in this process and judges them by the summary the simulator returns. Seeded
 * runs over several table set-ups must succeed with totals that agree with each other, while runs
 * spoiled on purpose, by a short time bound or a doubled card, must fail with a message that names
 * the trouble. Settings are filled in first, then played, and Format takes the same settings with
 * the summary to make the report text.
 */
#include "app/sim/Simulator.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <tuple>

#include "game/settings/UserPrefs.h"
#include "game/table/Dealer.h"
#include "game/table/Deck.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using Enums::GameMode;

// Whole rounds of the real table with the real seats: every round must end, no card may be lost or
// doubled and the balance never goes below 0.
class SimulatorSoak : public testsupport::HeadlessFixture,
                      public ::testing::WithParamInterface<std::tuple<int, GameMode, uint64_t>> {};

TEST_P(SimulatorSoak, RoundsEndWithEveryCardInOnePlace) {
    Simulator::Settings s;
    s.players = std::get<0>(GetParam());
    s.mode = std::get<1>(GetParam());
    s.seed = std::get<2>(GetParam());
    s.rounds = 40;
    // Each combination starts from the same balance, whatever was played before it.
    UserPrefs::Coins(10000);
    Simulator::Summary sum = Simulator::Play(s);
    ASSERT_TRUE(sum.ok()) << sum.failure;
    EXPECT_EQ(sum.rounds, s.rounds);
    // The counts per kind of end must add up to the 40 rounds, so a round left out or counted
    // twice shows.
    EXPECT_EQ(std::accumulate(sum.ends.begin(), sum.ends.end(), 0), s.rounds);
    // Two and three seats always have a winner.
    EXPECT_EQ(std::accumulate(sum.wins.begin(), sum.wins.end(), 0), s.rounds);
    EXPECT_GE(sum.balance, 0);
    // Without knocking, neither way a knock can end a round may be counted.
    if (s.mode == GameMode::NoKnock) {
        EXPECT_EQ(sum.ends[static_cast<size_t>(Simulator::End::KnockWon)], 0);
        EXPECT_EQ(sum.ends[static_cast<size_t>(Simulator::End::KnockUndercut)], 0);
    }
    EXPECT_GT(sum.turns, s.rounds);
    // The peak and the final figure come from one reading, so the peak is never the smaller.
    EXPECT_GT(sum.residentEndKb, 0);
    EXPECT_GE(sum.peakResidentKb, sum.residentEndKb);
}

// Two seat counts, two modes and two seeds make eight tests, with names such as
// 2PlayersKnockSeed11. The names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Tables, SimulatorSoak,
                         ::testing::Combine(::testing::Values(2, 3),
                                            ::testing::Values(GameMode::Knock, GameMode::NoKnock),
                                            ::testing::Values(uint64_t{11}, uint64_t{29})),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "Players" +
                                    (std::get<1>(info.param) == GameMode::Knock ? "Knock" : "NoKnock") +
                                    "Seed" + std::to_string(std::get<2>(info.param));
                         });

class SimulatorFailures : public testsupport::HeadlessFixture {};

TEST_F(SimulatorFailures, ARoundPastItsBoundFailsNamingTheRoundAndSeed) {
    Simulator::Settings s;
    s.rounds = 3;
    s.seed = 5;
    // Too short for a round to end, so the first of the three fails and the message names round 1.
    s.roundBoundSeconds = 2;
    Simulator::Summary sum = Simulator::Play(s);
    ASSERT_FALSE(sum.ok());
    EXPECT_NE(sum.failure.find("round 1 of seed 5"), std::string::npos) << sum.failure;
    EXPECT_NE(sum.failure.find("has not ended"), std::string::npos) << sum.failure;
    EXPECT_NE(Simulator::Format(s, sum).find("FAILED"), std::string::npos);
}

TEST_F(SimulatorFailures, ACardInTwoPlacesIsCaught) {
    // Puts a second copy of the first card at the back of the deck. The hook must be set before
    // Play, which deals from the deck it changes.
    Dealer::onDeckBuilt = [](Deck& deck) { deck.cardValuesList.push_back(deck.cardValuesList.front()); };
    Simulator::Settings s;
    s.rounds = 1;
    s.seed = 3;
    Simulator::Summary sum = Simulator::Play(s);
    ASSERT_FALSE(sum.ok());
    EXPECT_NE(sum.failure.find("in 2 places"), std::string::npos) << sum.failure;
}

}  // namespace

namespace {

// The expert player and the expert bots play whole rounds as soundly as the simple ones, and runs of
// the economy report their coins.
class SimulatorExpert : public testsupport::HeadlessFixture {};

TEST_F(SimulatorExpert, ExpertSeatsPlayWholeRoundsAndRunsReportTheirCoins) {
    for (int players : {2, 3}) {
        Simulator::Settings s;
        s.players = players;
        s.rounds = 12;
        s.seed = 5;
        s.expertHuman = true;
        // Only the first bot is an expert. With two players it is the sole bot, so the text looked
        // for below fits both table sizes.
        s.expertBots = {true, false};
        s.runs = 2;
        const Simulator::Summary sum = Simulator::PlayRuns(s);
        ASSERT_TRUE(sum.ok()) << sum.failure;
        EXPECT_EQ(sum.roundsUntilBroke.size(), 2u);
        // Two runs of 12 rounds make 24, less the rounds a broke run did not play. An entry of 0
        // means the run never went broke: entries 0 and 7 would give 24 - (0 + 5) = 19.
        EXPECT_EQ(sum.rounds,
                  24 - std::accumulate(sum.roundsUntilBroke.begin(), sum.roundsUntilBroke.end(), 0,
                                       [](int total, int r) { return total + (r > 0 ? 12 - r : 0); }));
        const std::string text = Simulator::Format(s, sum);
        EXPECT_NE(text.find("your seat expert, bot 1 expert"), std::string::npos) << text;
        EXPECT_NE(text.find("median balance after 100 rounds"), std::string::npos) << text;
        // No run may go broke here, so the median is reported as more than the 12 rounds played.
        EXPECT_NE(text.find("runs (0.0%), median rounds until broke more than 12"), std::string::npos)
            << text;
    }
}

}  // namespace
