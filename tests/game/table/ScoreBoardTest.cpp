/*
 * Raises the end-of-round event on a small hand-built table and checks what the score board shows
 * and what it stores. A test puts the coins it needs in the preferences, seats players with fixed
 * points through SeatPlayers, then calls Settle, which fills in the manager's round fields and
 * invokes the event. From there the checks read the rows, the coin balance, the wins, the sounds
 * played and the timed count-up. The parameterized part reuses the same fixture to check the line
 * that tells how a round ended, in two languages, and the statistics counted for it.
 */
#include "game/table/ScoreBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/media/Audio.h"
#include "engine/services/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "game/scenes/ScoreBoardTemplate.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/RoundStats.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/ScoreItem.h"
#include "game/table/Seat.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/RefusedWrites.h"

using engine::GameObject;
using Enums::GameState;

namespace {

// A seat with fixed points and a hand container of plain card objects.
class PointsSeat : public Seat {
  public:
    // True for the last seat alone; SeatPlayers sets it.
    bool human = false;
    // The result lines expected below contain this name, so renaming a seat breaks them.
    std::string name;
    bool isHuman() const override { return human; }
    // The picture is ignored, and the text may be null, in which case nothing is written.
    void ShowIdentityOn(engine::Image*, engine::Text* text) const override {
        if (text)
            text->text = name;
    }
    // The body needs co_return to be a coroutine at all. It makes no move, so the seat's points
    // stay as the test set them.
    engine::Routine TurnHandler() override { co_return; }
    void ShowDeclareAnimation(const std::string&) override {}
    void addCard(const CardValue&) override {}
};

// The members below are empty until SeatPlayers has run, so a test calls it before Settle, RowOf,
// CheckRows or Balance.
class ScoreBoardTest : public testsupport::HeadlessFixture {
  protected:
    // Seats the players (the human last) with these points and builds the board.
    void SeatPlayers(const std::vector<int>& points) {
        // Sound is switched on and the list of played clips emptied first, so that Played reports
        // clips started from here on and not those of an earlier test.
        UserPrefs::Sound(1);
        engine::Audio::ClearPlayed();
        // The whole table is wired inside one builder call, so the seats, their hands and the
        // manager's player list are in place before the frame run at the end.
        engine::Instantiate(
            [&](GameObject*) {
                GameObject* canvas = engine::Canvas::CreateRoot("Canvas");
                GameObject* ctrl = GameObject::Create("Board", canvas);
                warning = GameObject::Create("Warning", canvas);
                board = ctrl->AddComponent<BoardManager>();
                board->warningPopup = warning.get();
                auto* sound = GameObject::Create("Sound", canvas)->AddComponent<SoundManager>();
                // One short clip for each index up to and including DiamondSparkle. A clip's name
                // ends in its index, the number Played builds from the enum value, so the two must
                // keep the same naming.
                for (int i = 0; i <= static_cast<int>(Enums::Sound::DiamondSparkle); ++i)
                    sound->soundFiles.emplace_back("sound" + std::to_string(i), 8000,
                                                   std::vector<int16_t>(8));
                // Player ids start at 1, so points[i] belongs to id i + 1. With {10, 12, 3} the
                // bots are ids 1 and 2, and the human is id 3 with 3 points.
                for (size_t i = 0; i < points.size(); ++i) {
                    GameObject* seatObj = GameObject::Create("Seat" + std::to_string(i + 1), canvas);
                    auto* seat = seatObj->AddComponent<PointsSeat>();
                    seat->playerID = static_cast<int>(i + 1);
                    seat->points = points[i];
                    seat->human = i + 1 == points.size();
                    // The first bot is Rina and a second one Harsh; a table of two has no Harsh.
                    seat->name = seat->human ? "Guest" : i == 0 ? "Rina" : "Harsh";
                    GameObject* hand = GameObject::Create("Hand", seatObj);
                    // CheckRows reads the spacing from this layout group once the hand has moved
                    // to its row.
                    hand->AddComponent<engine::HorizontalLayoutGroup>();
                    // Three cards whatever the points are: the score comes from seat->points and
                    // not from these objects.
                    for (int c = 0; c < 3; ++c)
                        GameObject::Create("Card", hand)->transform().SetSize({88, 132});
                    seat->handCard = hand;
                    // Pushed in id order, which lets CheckRows find a seat as seats[id - 1].
                    seats.push_back(seat);
                    board->Players.push_back(seatObj);
                }
                scoreBoard = BuildScoreBoard(canvas)->GetComponent<ScoreBoard>();
                return canvas;
            },
            nullptr);
        // Runs one frame so that the components are started before a round is settled.
        Step();
    }

    // The event carries no arguments, so the stake, the state and the knocker must be in the
    // manager before Invoke. For a Tonk or an Auto Tonk, knocker is the seat that declared it; the
    // Auto Knock rounds here pass 0. No stake is taken here, so a test stores the balance as it is
    // after the deal.
    void Settle(GameState state, int knocker, int bet) {
        BoardManager::betCoins = bet;
        board->gameState = state;
        board->knockPlayerId = knocker;
        BoardManager::onShowScoreBoard.Invoke();
    }

    // Searches by player id, because a row's place on screen differs from its id. The callers use
    // the result without a null check, so they must ask for a seated id.
    ScoreItem* RowOf(int id) const {
        for (auto& row : scoreBoard->playerScores) {
            auto* item = row->GetComponent<ScoreItem>();
            if (item->playerId == id)
                return item;
        }
        return nullptr;
    }

    // The human's row is shown first, the bots follow in id order; the rows hold the seats' hands.
    void CheckRows(int n) {
        // A failed assertion leaves this helper at once, which keeps the indexing by id - 1 below
        // within the list.
        ASSERT_EQ(static_cast<int>(scoreBoard->playerScores.size()), n);
        std::vector<int> shown;
        for (GameObject* row : scoreBoard->content->children())
            shown.push_back(row->GetComponent<ScoreItem>()->playerId);
        // For n = 3 the order on screen is 3, 1, 2; for n = 2 it is 2, 1.
        std::vector<int> expected{n};
        for (int id = 1; id < n; ++id)
            expected.push_back(id);
        EXPECT_EQ(shown, expected);
        // Unlike the children of content, playerScores stays in id order, with id 1 at index 0.
        for (int id = 1; id <= n; ++id) {
            EXPECT_EQ(scoreBoard->playerScores[id - 1]->GetComponent<ScoreItem>()->playerId, id);
            GameObject* hand = seats[id - 1]->handCard.get();
            EXPECT_EQ(hand->parent(), RowOf(id)->cards.get());
            // Id n is the human, whose hand has half the scale of a bot's and twice the spacing.
            // Scale times spacing is 6.5 for both: 0.65 * 10 and 1.3 * 5.
            EXPECT_FLOAT_EQ(hand->transform().localScale.x, id == n ? 0.65f : 1.3f);
            EXPECT_FLOAT_EQ(hand->GetComponent<engine::LayoutGroup>()->spacing, id == n ? 10.0f : 5.0f);
        }
    }

    // Turns the enum value into the clip name that SeatPlayers registered and looks it up in the
    // list of played clips.
    static bool Played(Enums::Sound sound) {
        const auto& played = engine::Audio::played();
        return std::find(played.begin(), played.end(), "sound" + std::to_string(static_cast<int>(sound))) !=
               played.end();
    }

    // The text on the board, which lags behind the stored balance until the count-up has finished.
    std::string Balance() const { return scoreBoard->userCoins->text; }

    engine::Ref<BoardManager> board;
    engine::Ref<ScoreBoard> scoreBoard;
    engine::Ref<GameObject> warning;
    // Index i holds player id i + 1, with the human at the back.
    std::vector<engine::Ref<PointsSeat>> seats;
};

TEST_F(ScoreBoardTest, HiddenUntilTheRoundIsSettled) {
    SeatPlayers({10, 12, 3});
    EXPECT_FALSE(scoreBoard->scoreBoard->activeSelf());
    EXPECT_FALSE(scoreBoard->nextRound->activeSelf());
    EXPECT_FALSE(scoreBoard->userWinnerAnimation->activeSelf());
    Settle(GameState::AutoKnock, 0, 100);
    // Checks the whole chain of parents: an active board under an inactive parent would still be
    // hidden.
    EXPECT_TRUE(scoreBoard->scoreBoard->activeInHierarchy());
    EXPECT_TRUE(scoreBoard->nextRound->activeInHierarchy());
}

TEST_F(ScoreBoardTest, HumanRowFirstWithTwoSeats) {
    SeatPlayers({10, 3});
    Settle(GameState::AutoKnock, 0, 100);
    CheckRows(2);
}

TEST_F(ScoreBoardTest, HumanRowFirstWithThreeSeats) {
    SeatPlayers({10, 12, 3});
    Settle(GameState::AutoKnock, 0, 100);
    CheckRows(3);
}

// The human's single point is the nearest value to zero that must not get the label.
TEST_F(ScoreBoardTest, TonkLabelOnlyOnARowWithNoPoints) {
    SeatPlayers({0, 12, 1});
    Settle(GameState::Tonk, 1, 100);
    EXPECT_TRUE(RowOf(1)->tonkText->activeSelf());
    EXPECT_FALSE(RowOf(2)->tonkText->activeSelf());
    EXPECT_FALSE(RowOf(3)->tonkText->activeSelf());
    EXPECT_EQ(RowOf(1)->pointsText->text, "0");
    EXPECT_EQ(RowOf(3)->pointsText->text, "1");
}

// The coins start at 900, as if a stake of 100 had already gone from 1000. The pot of three stakes
// is then paid in full: 900 + 300 = 1200.
TEST_F(ScoreBoardTest, HumanTonkPaysThePotAndCountsUpToTheNewBalance) {
    UserPrefs::Coins(900);
    UserPrefs::GamesWon(4);
    SeatPlayers({14, 20, 0});
    Settle(GameState::Tonk, 3, 100);

    EXPECT_EQ(UserPrefs::Coins(), 1200);
    EXPECT_EQ(UserPrefs::GamesWon(), 5);
    // A row shows the gain after the seat's own stake, so the winner of the 300 pot reads 100
    // while the stored balance rises by 300.
    EXPECT_EQ(RowOf(3)->coinText->text, "100");
    EXPECT_EQ(RowOf(1)->coinText->text, "-100");
    EXPECT_EQ(RowOf(2)->coinText->text, "-100");
    EXPECT_EQ(RowOf(1)->coinText->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(RowOf(3)->coinText->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(RowOf(3)->outerRing->activeSelf());
    EXPECT_FALSE(RowOf(1)->outerRing->activeSelf());
    EXPECT_TRUE(Played(Enums::Sound::GameWin));
    EXPECT_FALSE(Played(Enums::Sound::GameLoose));

    // The board opens on the old balance; the celebration shows after 5 s and the count-up runs
    // from 6.5 s to 7 s.
    EXPECT_EQ(Balance(), "900");
    StepSeconds(4.9);
    EXPECT_FALSE(scoreBoard->userWinnerAnimation->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(scoreBoard->userWinnerAnimation->activeSelf());
    // The steps add up to 6.4 s, just short of the count-up. The 15 frames that follow have to
    // reach past 7 s for the last value to be the final one.
    StepSeconds(1.3);
    EXPECT_EQ(Balance(), "900");
    std::vector<int> shown;
    for (int i = 0; i < 15; ++i) {
        Step();
        shown.push_back(std::stoi(Balance()));
    }
    EXPECT_EQ(shown.back(), 1200);
    // Equal neighbours count as sorted, so frames before the start and after the end may repeat a
    // value, but the number must not drop on the way.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // At least four frames must show a value strictly between the two balances, which a jump from
    // 900 straight to 1200 would fail.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int c) { return c > 900 && c < 1200; }), 3);
}

// A tie at 8 goes to the bot, so the human knocker is undercut. The row shows both stakes, -200,
// but the first was gone before the 900 was stored, so just 100 more is taken: 900 - 100 = 800.
TEST_F(ScoreBoardTest, UndercutHumanKnockerPaysASecondStake) {
    UserPrefs::Coins(900);
    SeatPlayers({8, 8});
    Settle(GameState::Knock, 2, 100);
    EXPECT_EQ(UserPrefs::Coins(), 800);
    EXPECT_EQ(UserPrefs::GamesWon(), 0);
    EXPECT_EQ(RowOf(1)->coinText->text, "300");
    EXPECT_EQ(RowOf(2)->coinText->text, "-200");
    // The ring moves from the knocker to the winner.
    EXPECT_TRUE(RowOf(1)->outerRing->activeSelf());
    EXPECT_FALSE(RowOf(2)->outerRing->activeSelf());
    EXPECT_TRUE(Played(Enums::Sound::GameLoose));
    EXPECT_FALSE(Played(Enums::Sound::GameWin));
    // Well past the 5 s at which a human win would start the celebration.
    StepSeconds(8);
    EXPECT_FALSE(scoreBoard->userWinnerAnimation->activeSelf());
    EXPECT_EQ(Balance(), "800");  // the second stake is gone from the balance shown too
}

// A payout the store refuses is not lost: the board shows the balance that is stored, the player
// is told, and the coins go in with the next change of the balance that is kept.
TEST_F(ScoreBoardTest, APayoutThatIsNotStoredIsAddedWithTheNextWrite) {
    UserPrefs::Coins(900);
    SeatPlayers({14, 20, 0});
    // Refused only now, after the 900 has been stored; the payout is the write that must fail.
    testsupport::RefusedWrites::Refuse("coin");
    Settle(GameState::Tonk, 3, 100);
    EXPECT_EQ(CoinBalance::Coins(), 900);
    // Past the end of the count-up at 7 s, so the 900 below is the final text and not one from
    // before it started.
    StepSeconds(7.5);
    EXPECT_EQ(Balance(), "900");
    EXPECT_EQ(std::count(engine::Toast::history().begin(), engine::Toast::history().end(),
                         "A change could not be saved. Is the disk full?"),
              1);
    EXPECT_EQ(LogCount("the payout of 300 coins was not stored"), 1);

    // Still refused: the next stake is not kept either, and the payout is still owed.
    EXPECT_EQ(CoinBalance::Take(100), 900);
    testsupport::RefusedWrites::Allow();
    // Take returns the balance after the change. The owed 300 goes in together with this stake:
    // 900 + 300 - 100 = 1100. The label is checked next without a frame in between, so it has to
    // follow the write directly.
    EXPECT_EQ(CoinBalance::Take(100), 1100);
    EXPECT_EQ(Balance(), "1100");
    EXPECT_EQ(CoinBalance::Take(100), 1000);  // owed once, paid once
}

// Bot 2 knocks with 5 and the human holds 3. Both bots lose two stakes, including bot 1, which did
// not knock, and the human receives four: 900 + 400 = 1300.
TEST_F(ScoreBoardTest, HumanWinsAnUndercutOfABot) {
    UserPrefs::Coins(900);
    SeatPlayers({12, 5, 3});
    Settle(GameState::Knock, 2, 100);
    EXPECT_EQ(UserPrefs::Coins(), 1300);
    EXPECT_EQ(UserPrefs::GamesWon(), 1);
    EXPECT_EQ(RowOf(3)->coinText->text, "400");
    EXPECT_EQ(RowOf(1)->coinText->text, "-200");
    EXPECT_EQ(RowOf(2)->coinText->text, "-200");
    EXPECT_FALSE(RowOf(2)->outerRing->activeSelf());
    EXPECT_TRUE(RowOf(3)->outerRing->activeSelf());
}

// The pot of 300 and one stake on top: 900 + 300 + 100 = 1300. The human wins with the most points
// at the table, so the declaration decides here and not the lowest hand.
TEST_F(ScoreBoardTest, AutoTonkOfTheHumanPaysOneStakeMore) {
    UserPrefs::Coins(900);
    SeatPlayers({20, 30, 49});
    Settle(GameState::AutoTonk, 3, 100);
    EXPECT_EQ(UserPrefs::Coins(), 1300);
    EXPECT_EQ(UserPrefs::GamesWon(), 1);
    StepSeconds(7.2);
    EXPECT_EQ(Balance(), "1300");
}

TEST_F(ScoreBoardTest, AutoKnockTieGoesToTheBot) {
    UserPrefs::Coins(900);
    SeatPlayers({20, 6, 6});
    Settle(GameState::AutoKnock, 0, 100);
    // Bot 2 and the human both hold 6, and the bot takes the tie. The human's stake is already
    // gone from the 900, so losing changes nothing more.
    EXPECT_EQ(scoreBoard->lastResult().winnerId, 2);
    EXPECT_EQ(UserPrefs::Coins(), 900);
    EXPECT_EQ(UserPrefs::GamesWon(), 0);
    EXPECT_TRUE(RowOf(2)->outerRing->activeSelf());
    EXPECT_EQ(RowOf(2)->coinText->text, "100");
}

TEST_F(ScoreBoardTest, NextRoundWarnsWhenTheBalanceIsBelowTheBoot) {
    UserPrefs::Coins(99);
    // The human loses the tie at 6, so no payout lifts the 99 coins over the stake of 100 that
    // Settle sets.
    SeatPlayers({20, 6, 6});
    Settle(GameState::AutoKnock, 0, 100);
    ASSERT_TRUE(scoreBoard->nextRound->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(warning->activeSelf());
}

}  // namespace

namespace {

// How a round ended, in the board's one line, and what it counts in the player's statistics.
struct EndCase {
    // Shown by PrintTo when a case fails; the suite below has no name generator, so the test names
    // themselves carry an index.
    const char* name;
    std::vector<int> points;  // the human last
    GameState state;
    // The player id of the seat that knocked or declared, or 0 when the stock ran out.
    int knocker;
    const char* line;
    const char* lineInHindi;
    // Statistics after the round: won, Tonks, Auto Tonks, knocks won, knocks undercut, streak.
    std::array<int, 6> stats;
};

// gtest finds this through the namespace of EndCase, so it must stay beside the type. Without it a
// failure would print the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the seats and helpers from ScoreBoardTest and adds the case as a parameter.
class RoundEndTest : public ScoreBoardTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoundEndTest, TheBoardSaysHowTheRoundEndedAndCountsIt) {
    const EndCase& c = GetParam();
    UserPrefs::Coins(900);
    SeatPlayers(c.points);
    Settle(c.state, c.knocker, 100);
    EXPECT_EQ(scoreBoard->resultText->text, c.line);
    const int n = static_cast<int>(c.points.size());
    // Played and won rounds are kept per game mode and number of seats, so the table is looked up
    // with both.
    RoundStats::Table table = RoundStats::For(BoardManager::mode, n);
    EXPECT_EQ(table.played, 1);
    // The order must match EndCase::stats, since the arrays are compared position by position.
    std::array<int, 6> stats{table.won,
                             RoundStats::Tonks(),
                             RoundStats::AutoTonks(),
                             RoundStats::KnocksWon(),
                             RoundStats::KnocksUndercut(),
                             RoundStats::Streak()};
    EXPECT_EQ(stats, c.stats);
    // The round must not leak into another mode's table. This needs the current mode to be
    // something other than NoKnock, or the count would be 1.
    EXPECT_EQ(RoundStats::For(Enums::GameMode::NoKnock, n).played, 0);
    // 5 - n swaps the two table sizes, 2 for 3 and 3 for 2, to check that the other size stays
    // untouched.
    EXPECT_EQ(RoundStats::For(BoardManager::mode, 5 - n).played, 0);
}

TEST_P(RoundEndTest, TheLineIsInThePlayersLanguage) {
    const EndCase& c = GetParam();
    // Set before the board is built and the round settled, so the line is made in Hindi from the
    // start. The seat names stay as they are.
    UserPrefs::Language("Hindi");
    SeatPlayers(c.points);
    Settle(c.state, c.knocker, 100);
    EXPECT_EQ(scoreBoard->resultText->text, c.lineInHindi);
}

// The points decide who won, with the human last in each list. Tonk and knock counters rise for
// the human's own declarations alone: a bot's winning knock leaves all six numbers at 0, and a
// human who undercuts a bot gets a win and a streak of 1 but no knock won. In the two cases with a
// tie for the lowest hand, {20, 6, 6} and {8, 8}, the bot wins and the streak stays 0.
INSTANTIATE_TEST_SUITE_P(Ends, RoundEndTest,
                         ::testing::Values(EndCase{"HumanTonk",
                                                   {12, 20, 0},
                                                   GameState::Tonk,
                                                   3,
                                                   "You went Tonk.",
                                                   "आपने टोंक किया।",
                                                   {1, 1, 0, 0, 0, 1}},
                                           EndCase{"BotTonk",
                                                   {0, 20},
                                                   GameState::Tonk,
                                                   1,
                                                   "Rina went Tonk.",
                                                   "Rina ने टोंक किया।",
                                                   {0, 0, 0, 0, 0, 0}},
                                           EndCase{"HumanAutoTonk",
                                                   {20, 30, 49},
                                                   GameState::AutoTonk,
                                                   3,
                                                   "You were dealt 49: Auto Tonk.",
                                                   "आपको 49 अंकों के पत्ते बँटे: ऑटो टोंक।",
                                                   {1, 0, 1, 0, 0, 1}},
                                           EndCase{"BotAutoTonk",
                                                   {20, 50, 9},
                                                   GameState::AutoTonk,
                                                   2,
                                                   "Harsh was dealt 50: Auto Tonk.",
                                                   "Harsh को 50 अंकों के पत्ते बँटे: ऑटो टोंक।",
                                                   {0, 0, 0, 0, 0, 0}},
                                           EndCase{"StockOutBotLowest",
                                                   {20, 6, 6},
                                                   GameState::AutoKnock,
                                                   0,
                                                   "The stock ran out and Harsh had the lowest hand with 6.",
                                                   "गड्डी खत्म हो गई और 6 अंकों के साथ Harsh का हाथ सबसे कम रहा।",
                                                   {0, 0, 0, 0, 0, 0}},
                                           EndCase{"StockOutHumanLowest",
                                                   {20, 9, 4},
                                                   GameState::AutoKnock,
                                                   0,
                                                   "The stock ran out and your 4 was the lowest hand.",
                                                   "गड्डी खत्म हो गई और 4 अंकों के साथ आपका हाथ सबसे कम रहा।",
                                                   {1, 0, 0, 0, 0, 1}},
                                           EndCase{"HumanKnockWins",
                                                   {12, 3},
                                                   GameState::Knock,
                                                   2,
                                                   "You knocked with 3 and held the lowest hand.",
                                                   "आपने 3 अंकों पर नॉक किया और आपका हाथ सबसे कम रहा।",
                                                   {1, 0, 0, 1, 0, 1}},
                                           EndCase{"HumanKnockUndercut",
                                                   {8, 8},
                                                   GameState::Knock,
                                                   2,
                                                   "You knocked with 8 and Rina undercut with 8.",
                                                   "आपने 8 अंकों पर नॉक किया और Rina ने 8 अंकों से अंडरकट किया।",
                                                   {0, 0, 0, 0, 1, 0}},
                                           EndCase{"BotKnockWins",
                                                   {43, 5, 20},
                                                   GameState::Knock,
                                                   2,
                                                   "Harsh knocked with 5 and held the lowest hand.",
                                                   "Harsh ने 5 अंकों पर नॉक किया और उसका हाथ सबसे कम रहा।",
                                                   {0, 0, 0, 0, 0, 0}},
                                           EndCase{"HumanUndercutsABot",
                                                   {12, 5, 3},
                                                   GameState::Knock,
                                                   2,
                                                   "Harsh knocked with 5 and you undercut with 3.",
                                                   "Harsh ने 5 अंकों पर नॉक किया और आपने 3 अंकों से अंडरकट किया।",
                                                   {1, 0, 0, 0, 0, 1}},
                                           EndCase{
                                               "BotUndercutsABot",
                                               {43, 38, 40},
                                               GameState::Knock,
                                               1,
                                               "Rina knocked with 43 and Harsh undercut with 38.",
                                               "Rina ने 43 अंकों पर नॉक किया और Harsh ने 38 अंकों से अंडरकट किया।",
                                               {0, 0, 0, 0, 0, 0}}));

}  // namespace
