// The table's fast animation speed: a seeded round played by the simulator at both speeds ends
// with every card where it ended at normal speed, in little more than half the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/sim/Simulator.h"
#include "engine/core/Random.h"
#include "game/settings/TablePace.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/Deck.h"
#include "game/table/ScoreBoard.h"
#include "game/table/Seat.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Waste.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class AnimationSpeedTest : public testsupport::HeadlessFixture,
                           public ::testing::WithParamInterface<std::tuple<int, Enums::GameMode, uint64_t>> {
  protected:
    // Plays one seeded round at the speed and describes the table it ends with: every seat's hand
    // and spreads, the discard pile, the stock, the winner and the balance.
    std::string PlayRound(int speed, long* frames) {
        TearDown();
        SetUp();
        engine::Random::InitState(std::get<2>(GetParam()));
        UserPrefs::Coins(10000);
        UserPrefs::AnimationSpeed(speed);
        Simulator::Settings s;
        s.players = std::get<0>(GetParam());
        s.mode = std::get<1>(GetParam());
        s.rounds = 1;
        Simulator::Summary sum = Simulator::Play(s);
        EXPECT_TRUE(sum.ok()) << sum.failure;
        *frames = sum.frames;
        return Describe();
    }

    static std::string Describe() {
        std::ostringstream os;
        BoardManager* board = BoardManager::instance.get();
        if (!board)
            return "no table";
        for (int id = 1; id <= board->playerCount(); ++id) {
            Seat* seat = board->GetSeat(id);
            os << "seat " << id << " hand";
            std::vector<int> hand;
            for (const auto& card : seat->cardsObj)
                if (card)
                    hand.push_back(card->GetComponent<Card>()->CV.Suit * 100 +
                                   card->GetComponent<Card>()->CV.Rank);
            std::sort(hand.begin(), hand.end());
            for (int v : hand)
                os << ' ' << v;
            os << " spreads";
            for (const auto& obj : seat->spreadCardManager->sprededCards) {
                os << " [";
                for (const CardValue& v : obj->GetComponent<SpreadCardsGroup>()->Values())
                    os << ' ' << v.Suit * 100 + v.Rank;
                os << " ]";
            }
            os << "; ";
        }
        os << "discard";
        for (const CardValue& v : Waste::instance->wastePile)
            os << ' ' << v.Suit * 100 + v.Rank;
        os << "; stock " << Dealer::instance->deck->cardValuesList.size();
        os << "; state " << static_cast<int>(board->gameState) << " winner "
           << ScoreBoard::instance->lastResult().winnerId << " balance " << UserPrefs::Coins();
        return os.str();
    }
};

TEST_P(AnimationSpeedTest, AFastRoundEndsAsANormalOneInHalfTheTime) {
    long normalFrames = 0, fastFrames = 0;
    std::string normal = PlayRound(0, &normalFrames);
    EXPECT_FLOAT_EQ(TablePace::Factor(), 1);
    std::string fast = PlayRound(1, &fastFrames);
    EXPECT_FLOAT_EQ(TablePace::Factor(), 2);
    EXPECT_EQ(fast, normal);
    // The frames of a round are its time at the table. Every timed motion and wait takes half as
    // long, but at 15 frames a second each still lasts whole frames (a 0.075 s deal flight or a
    // 0.03 s reveal step takes one either way) and the steps that wait for the next frame do not
    // shrink: a fast round takes about six tenths of the frames of a normal one.
    EXPECT_LE(fastFrames, normalFrames * 0.65) << normalFrames;
    EXPECT_GE(fastFrames, normalFrames * 0.45) << normalFrames;
}

INSTANTIATE_TEST_SUITE_P(Rounds, AnimationSpeedTest,
                         ::testing::Values(std::tuple{3, Enums::GameMode::Knock, uint64_t{7}},
                                           std::tuple{2, Enums::GameMode::NoKnock, uint64_t{21}},
                                           std::tuple{3, Enums::GameMode::NoKnock, uint64_t{4}}));

}  // namespace
