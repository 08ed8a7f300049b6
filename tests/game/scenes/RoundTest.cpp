// One round at the table scene with test seats: seating, the deal, Auto Tonk, the turns, Auto Knock
// and the end sequence, on the manual clock.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/media/Audio.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/profile/RandomPlayerManager.h"
#include "game/scenes/GameScene.h"
#include "game/settings/Constants.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MathUtil.h"
#include "tests/support/CardNames.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestSeat.h"

using Enums::GameState;
using testsupport::TestSeat;

namespace {
using testsupport::C;
using testsupport::D;
using testsupport::H;
using testsupport::S;
using Hand = std::vector<CardValue>;
}  // namespace

// Runs whole rounds with seats that play by themselves and log what is asked of them. A test sets
// up the hands, the dealer or a seat's behaviour, loads the table and steps the clock to the
// moment it wants to check. The deal and the score board are followed through event counters,
// which keep counting across loads within a test.
class RoundTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        UserPrefs::Coins(1000);
        // Only the seats are replaced: the scene is built by the game's own GameScene::Build.
        engine::SceneManager::Register(GameScene::kName, [] {
            GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
        });
        dealtSub = Dealer::OnCardDealt.Subscribe([this] { ++dealtEvents; });
        boardSub = BoardManager::onShowScoreBoard.Subscribe([this] { ++scoreBoards; });
    }

    // Loads the table with n seats; dealer 0 lets the dealer draw the dealing seat.
    void Load(int n, int dealer) {
        // Leave any running table first, so its round cannot move the turn under the new one.
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        Step();
        // Both values are static and are read while the table comes up, so they have to be set
        // before the load. currentTurn also names the dealer of the coming round.
        Dealer::noOfPlayer = n;
        BoardManager::currentTurn = dealer;
        engine::SceneManager::LoadScene(GameScene::kName);
        Step(2);  // built at the end of the first frame, started in the second
    }

    // The next load deals these hands: hands[i] to seat i + 1, in order, with dealer d.
    void FixHands(const std::vector<Hand>& hands, int dealer) {
        const int n = static_cast<int>(hands.size());
        std::vector<int> order;  // the seats of one pass
        // The deal starts with the seat after the dealer and runs downward, wrapping at the
        // bottom. With three seats and dealer 3 the order is 2, 1, 3; with two seats and dealer 2
        // it is 1, 2.
        for (int id = MathUtil::getNextPlayerId(dealer, n), k = 0; k < n;
             ++k, id = MathUtil::getNextPlayerId(id, n))
            order.push_back(id);
        // Cards go out one at a time, so the hands are interleaved: the first card of each seat in
        // dealing order, then the second of each, and so on. Three seats give 15 cards. Every hand
        // must hold at least five.
        std::vector<CardValue> top;
        for (int pass = 0; pass < 5; ++pass)
            for (int id : order)
                top.push_back(hands[id - 1][pass]);
        // The hook runs during a later load, after this method has returned, so it keeps its own
        // copy of the cards.
        Dealer::onDeckBuilt = [top](Deck& deck) { deck.PutOnTop(top); };
    }

    // Valid only once a table is loaded. Call it again after each load rather than keeping the
    // reference, because a new scene brings a new board.
    BoardManager& board() { return *BoardManager::instance; }
    // Gives null when the seat is not a TestSeat, so it is no use with the scene's own seats;
    // those go through GetSeat.
    TestSeat* Seat(int id) { return dynamic_cast<TestSeat*>(board().GetSeat(id)); }
    // Counts from the last reset, not from the last load. A test that deals more than once has to
    // zero dealtEvents first, or this returns at once.
    bool StepUntilDealt() {
        return StepUntil([this] { return dealtEvents > 0; }, 15 * 30);
    }
    // Any state but None and Running counts as over, so knocks, Tonks and both automatic endings
    // all stop the wait.
    bool StepUntilOver() {
        return StepUntil(
            [this] {
                return board().gameState != GameState::Running && board().gameState != GameState::None;
            },
            15 * 60);
    }
    bool StepUntilScoreBoard() {
        return StepUntil([this] { return scoreBoards > 0; }, 15 * 90);
    }
    // The texts of the central declare banners now on the table.
    std::vector<std::string> CentralBanners() {
        // A banner already asked to go can still be among the canvas's children, so those are left
        // out.
        std::vector<std::string> texts;
        for (engine::GameObject* child : board().mainCanvas->children())
            if (child->name == "DeclareBanner" && !child->destroyRequested())
                texts.push_back(child->GetComponentInChildren<engine::Text>()->text);
        return texts;
    }

    int dealtEvents = 0;
    int scoreBoards = 0;
    engine::Event<>::Subscription dealtSub, boardSub;
};

TEST_F(RoundTest, SeatsGetTheirIdsAndTurnsRunDownward) {
    struct Case {
        int n, dealer;
        std::vector<int> firstTurns;
    };
    // Turns start with the dealer and run downward. With three seats and dealer 1 that gives 1,
    // then 3 by wrapping, then 2 and 1 again.
    for (const Case& c :
         {Case{3, 3, {3, 2, 1, 3, 2, 1}}, Case{3, 1, {1, 3, 2, 1}}, Case{2, 2, {2, 1, 2, 1}}}) {
        Load(c.n, c.dealer);
        ASSERT_EQ(board().playerCount(), c.n);
        for (int id = 1; id <= c.n; ++id) {
            ASSERT_NE(Seat(id), nullptr);
            EXPECT_EQ(Seat(id)->playerID, id);
            // The human always sits at the highest id, so it is seat 3 at a table of three and
            // seat 2 at a table of two.
            EXPECT_EQ(Seat(id)->isHuman(), id == c.n);
        }
        EXPECT_EQ(board().HumanSeat(), Seat(c.n));
        // The log is shared by all seats and outlives the scene, so the turns of the previous case
        // must be dropped before this table starts playing.
        TestSeat::turnLog.clear();
        ASSERT_TRUE(StepUntil([&] { return TestSeat::turnLog.size() >= c.firstTurns.size(); }, 15 * 30));
        std::vector<int> first(TestSeat::turnLog.begin(), TestSeat::turnLog.begin() + c.firstTurns.size());
        EXPECT_EQ(first, c.firstTurns) << c.n << " seats, dealer " << c.dealer;
    }
}

TEST_F(RoundTest, TheDealGivesFiveCardsEachInTurnOrderAndLeavesTheStock) {
    struct Case {
        int n, dealer, stockLeft;
    };
    // The stock is the deck of 52 less five cards a seat: 52 - 15 = 37 for three seats and 52 - 10
    // = 42 for two.
    for (Case c : {Case{3, 3, 37}, Case{2, 2, 42}, Case{3, 2, 37}}) {
        std::vector<Hand> hands = {
            {C(1), C(2), C(3), C(4), C(5)}, {D(1), D(2), D(3), D(4), D(5)}, {H(1), H(2), H(3), H(4), H(5)}};
        hands.resize(c.n);
        FixHands(hands, c.dealer);
        // Without the reset, the deal of the previous case would satisfy the wait below at once.
        dealtEvents = 0;
        Load(c.n, c.dealer);
        ASSERT_TRUE(StepUntilDealt());
        EXPECT_EQ(Dealer::instance->dealerPlyayerId, c.dealer);
        EXPECT_EQ(Dealer::instance->deck->getDeckCount(), c.stockLeft);
        EXPECT_EQ(Dealer::instance->cardsCounter->text, std::to_string(c.stockLeft));
        for (int id = 1; id <= c.n; ++id) {
            ASSERT_EQ(Seat(id)->hand.size(), 5u);
            for (int k = 0; k < 5; ++k)
                EXPECT_TRUE(Seat(id)->hand[k].equals(hands[id - 1][k])) << "seat " << id << " card " << k;
        }
        // Raised once: nothing more by the time the round is over.
        ASSERT_TRUE(StepUntilScoreBoard());
        EXPECT_EQ(dealtEvents, 1);
    }
}

TEST_F(RoundTest, TheDealSoundsSparkleChipsAndOneCardSoundPerCard) {
    UserPrefs::Sound(1);
    engine::Audio::ClearPlayed();
    Load(3, 3);
    ASSERT_TRUE(StepUntilDealt());
    const auto& clips = SoundManager::instance->soundFiles;
    // The sound enum is used as an index into this list, so its size is checked before any name is
    // looked up.
    ASSERT_EQ(clips.size(), 14u);
    auto name = [&](Enums::Sound s) { return clips[static_cast<int>(s)].name(); };
    std::vector<std::string> expected = {name(Enums::Sound::DiamondSparkle), name(Enums::Sound::ChipCollect)};
    // Three seats with five cards each make 15 card sounds, after the two that open the round.
    expected.insert(expected.end(), 15, name(Enums::Sound::CardDeal));
    std::vector<std::string> played(engine::Audio::played().begin(), engine::Audio::played().end());
    EXPECT_EQ(played, expected);
}

TEST_F(RoundTest, TheStakeIsTakenFromEverySeat) {
    BoardManager::betCoins = 250;
    Load(3, 3);
    EXPECT_EQ(board().betCoinsText->text, "-");
    EXPECT_EQ(board().userCoinsText->text, "$ 1000");
    EXPECT_EQ(board().gameModeText->text, "Classic");
    // The stake label stays at "-" until the stakes are taken, so its change marks the moment to
    // check. Three stakes of 250 make 750, and so does the human's 1000 less one stake, so the two
    // checks below look alike with these numbers.
    ASSERT_TRUE(StepUntil([this] { return board().betCoinsText->text != "-"; }, 15 * 5));
    EXPECT_EQ(board().betCoinsText->text, "750");
    EXPECT_EQ(UserPrefs::Coins(), 750);
}

TEST_F(RoundTest, TheTableCoinDisplayFollowsTheStake) {
    BoardManager::betCoins = 250;
    Load(2, 2);
    EXPECT_EQ(board().userCoinsText->text, "$ 1000");
    ASSERT_TRUE(StepUntil([this] { return board().betCoinsText->text != "-"; }, 15 * 5));
    EXPECT_EQ(board().userCoinsText->text, "$ 750");
}

TEST_F(RoundTest, AStakeFromADamagedNegativeBalanceNeverWraps) {
    // Written straight to the store, as a damaged file would have it. The value is far outside the
    // range of an int, and a plain conversion of it is undefined in C++. The balance must come out
    // as 0, not as some large number.
    engine::PlayerPrefs::SetFloat(Constants::coin, -1e30f);
    BoardManager::betCoins = 1000;
    Load(2, 2);
    ASSERT_TRUE(StepUntil([this] { return board().betCoinsText->text != "-"; }, 15 * 5));
    EXPECT_EQ(UserPrefs::Coins(), 0);
    EXPECT_EQ(board().userCoinsText->text, "$ 0");
}

TEST_F(RoundTest, TheFirstDealerIsDrawnAndTheNextIsWhereTheLastRoundLeftTheTurn) {
    std::set<int> dealers;
    // Fixed seeds keep the test repeatable, and twelve of them are enough for each of the three
    // seats to be drawn at least once.
    for (uint64_t s = 1; s <= 12; ++s) {
        engine::Random::InitState(s);
        Load(3, 0);
        Step();
        int d = Dealer::instance->dealerPlyayerId;
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 3);
        EXPECT_EQ(BoardManager::currentTurn, d);
        dealers.insert(d);
    }
    EXPECT_EQ(dealers.size(), 3u);

    // The next round: the seat that currentTurn names after the end.
    Load(3, 3);
    ASSERT_TRUE(StepUntilScoreBoard());
    int next = BoardManager::currentTurn;
    // Loaded directly and not through Load, which would overwrite the currentTurn that this check
    // is about.
    engine::SceneManager::LoadScene(GameScene::kName);
    Step(2);
    EXPECT_EQ(Dealer::instance->dealerPlyayerId, next);
}

TEST_F(RoundTest, ATurnLeftByALargerTableStartsTheSmallerOneAfresh) {
    // A dealer beyond the table's size is treated like 0: a new one is drawn among the seats that
    // exist.
    Load(2, 3);  // seat 3 does not exist at a table of two
    int d = Dealer::instance->dealerPlyayerId;
    EXPECT_GE(d, 1);
    EXPECT_LE(d, 2);
    EXPECT_TRUE(StepUntilScoreBoard());
}

TEST_F(RoundTest, AutoTonkAtFortyNineOrFiftyBeforeAnyTurn) {
    // Points are the plain ranks, with the king as 13 and the ace as 1. So h49 is 13 + 13 + 12 +
    // 10 + 1 = 49 and h50 is 13 + 13 + 13 + 10 + 1 = 50, while h48 and h51 fall just outside on
    // either side. The low hands hold 14 each.
    const Hand low1{C(2), C(3), C(4), D(2), D(3)}, low2{H(2), H(3), H(4), S(2), S(3)};
    const Hand h49{C(13), D(13), C(12), C(10), C(1)}, h49b{H(13), S(13), D(12), D(10), D(1)};
    const Hand h50{H(13), S(13), D(13), H(10), H(1)}, h48{S(13), H(13), S(12), S(9), S(1)};
    const Hand h51{S(13), H(13), D(13), S(11), S(1)};
    struct Case {
        std::vector<Hand> hands;
        int winner;  // 0: no Auto Tonk
    };
    std::vector<Case> cases = {
        {{low1, h49}, 2},       {{low1, h50}, 2},       {{h49, low1}, 1},
        {{low1, h50, low2}, 2}, {{h49, low1, h49b}, 1},  // a tie goes to the lower id
        {{low1, h48}, 0},       {{low1, h51}, 0},       {{h48, low1, h51}, 0},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.hands.size());
        FixHands(c.hands, n);
        dealtEvents = 0;
        TestSeat::turnLog.clear();
        Load(n, n);
        ASSERT_TRUE(StepUntilDealt());
        StepSeconds(1.2);  // the check runs 1 s after the deal
        if (c.winner) {
            EXPECT_EQ(board().gameState, GameState::AutoTonk);
            EXPECT_EQ(board().knockPlayerId, c.winner);
            EXPECT_TRUE(Seat(c.winner)->knocked);
            EXPECT_EQ(Seat(c.winner)->banners, std::vector<std::string>{"Auto Tonk"});
            // Auto Tonk is settled before the first turn, so no seat may have played. In the other
            // cases the log must already hold a turn by this time.
            EXPECT_TRUE(TestSeat::turnLog.empty());
            for (int id = 1; id <= n; ++id)
                if (id != c.winner) {
                    EXPECT_TRUE(Seat(id)->banners.empty());
                }
        } else {
            EXPECT_EQ(board().gameState, GameState::Running);
            EXPECT_EQ(board().knockPlayerId, 0);
            EXPECT_FALSE(TestSeat::turnLog.empty());
        }
    }
}

TEST_F(RoundTest, TheLastStockCardEndsTheRoundAsAutoKnockEvenAfterADeclaration) {
    Load(2, 2);
    // Whoever draws the last card also calls Tonk in that turn.
    for (int id = 1; id <= 2; ++id)
        Seat(id)->onTurn = [](TestSeat& seat) {
            // An empty stock means that this seat has just drawn the last card. The three
            // assignments are what a declaration leaves behind: the state, the seat that made it
            // and that seat's own flag.
            if (!Dealer::instance->deck->hasCardValues()) {
                BoardManager::instance->gameState = GameState::Tonk;
                BoardManager::instance->knockPlayerId = seat.playerID;
                seat.knocked = true;
            }
        };
    // The Tonk shows while the turn ends; the round routine then finds the stock empty.
    StepUntil([this] { return board().gameState == GameState::AutoKnock; }, 15 * 60);
    EXPECT_EQ(board().gameState, GameState::AutoKnock);
    // The automatic knock is credited to the seat that played last, whoever had declared before.
    EXPECT_EQ(board().knockPlayerId, TestSeat::turnLog.back());
    EXPECT_EQ(CentralBanners(), std::vector<std::string>{"Auto Knonk"});
    // Each turn takes one card from the stock, so the 42 cards left by a deal for two last exactly
    // 42 turns.
    EXPECT_EQ(TestSeat::turnLog.size(), 42u);
    EXPECT_EQ(Dealer::instance->deck->getDeckCount(), 0);
    EXPECT_EQ(Seat(2)->botHasKnockedCalls, 1);
    EXPECT_EQ(Seat(1)->declaredCalls, 1);
    // The banner flies to the middle of the table in 0.8 s and goes 1 s after it was made.
    StepSeconds(0.85);
    ASSERT_EQ(CentralBanners().size(), 1u);
    engine::GameObject* banner = board().mainCanvas->FindChild("DeclareBanner");
    EXPECT_EQ(banner->transform().position(), (engine::Vec3{640, 360, 0}));
    StepSeconds(0.2);
    EXPECT_TRUE(CentralBanners().empty());
}

TEST_F(RoundTest, TheDealerOfTheNextRoundIsTwoSeatsAfterTheLastTurn) {
    // Three seats, seat 3 deals: 37 turns 3, 2, 1, ...; the 37th is seat 3's; two seats on is seat 1.
    Load(3, 3);
    ASSERT_TRUE(StepUntilScoreBoard());
    ASSERT_EQ(TestSeat::turnLog.size(), 37u);
    EXPECT_EQ(TestSeat::turnLog.back(), 3);
    EXPECT_EQ(BoardManager::currentTurn, 1);
    // Two seats: the seat whose turn ended the round deals again.
    Load(2, 1);
    // The log and the counter still hold the three-seat round, so both are cleared before waiting
    // for this one. With two seats, two places on is the same seat again.
    TestSeat::turnLog.clear();
    scoreBoards = 0;
    ASSERT_TRUE(StepUntilScoreBoard());
    EXPECT_EQ(BoardManager::currentTurn, TestSeat::turnLog.back());
    // After an Auto Tonk no turn is played: the seat after this round's dealer deals next.
    FixHands(
        {{C(2), C(3), C(4), D(2), D(3)}, {H(2), H(3), H(4), S(2), S(3)}, {H(13), S(13), D(13), H(10), H(1)}},
        3);
    Load(3, 3);
    scoreBoards = 0;
    ASSERT_TRUE(StepUntilScoreBoard());
    EXPECT_EQ(board().gameState, GameState::AutoTonk);
    // Seat 3 dealt and won with 50 points, and the seat after 3 is 2.
    EXPECT_EQ(BoardManager::currentTurn, 2);
}

TEST_F(RoundTest, TheEndSequenceRevealsTheBotsOneSecondApartThenAsksTheHuman) {
    Load(3, 3);
    // Keeps the human's seat from answering Done by itself, so that the test chooses when the
    // round may go on.
    Seat(3)->autoDone = false;
    // Bot 2 knocks in its first turn.
    Seat(2)->onTurn = [](TestSeat& seat) {
        BoardManager::instance->gameState = GameState::Knock;
        BoardManager::instance->knockPlayerId = seat.playerID;
        seat.knocked = true;
    };
    ASSERT_TRUE(StepUntilOver());
    EXPECT_EQ(board().gameState, GameState::Knock);
    // Steps around each whole second show the spacing: at 0.95 s no bot has revealed its hand, at
    // 1.05 s seat 1 has, and at 2.05 s seat 2 has too. The human is asked only after both.
    StepSeconds(0.95);
    EXPECT_EQ(Seat(1)->declaredCalls, 0);
    StepSeconds(0.1);
    EXPECT_EQ(Seat(1)->declaredCalls, 1);
    EXPECT_EQ(Seat(2)->declaredCalls, 0);
    StepSeconds(1);
    EXPECT_EQ(Seat(2)->declaredCalls, 1);
    EXPECT_EQ(Seat(3)->botHasKnockedCalls, 1);
    // The round waits for the human's Done, then 2 s, then the score board.
    StepSeconds(5);
    EXPECT_EQ(scoreBoards, 0);
    // Setting the flag stands for pressing Done. The score board then follows 2 s later, so it is
    // absent at 1.9 s and there by 2.1 s.
    Seat(3)->knocked = true;
    StepSeconds(1.9);
    EXPECT_EQ(scoreBoards, 0);
    StepSeconds(0.2);
    EXPECT_EQ(scoreBoards, 1);
    EXPECT_EQ(UserPrefs::GamesPlayed(), 1);
    EXPECT_EQ(BoardManager::round, 1);
}

TEST_F(RoundTest, AHumanWhoEndedTheRoundIsNotAskedForDone) {
    Load(2, 2);
    Seat(2)->onTurn = [](TestSeat& seat) {
        BoardManager::instance->gameState = GameState::Tonk;
        BoardManager::instance->knockPlayerId = seat.playerID;
        seat.knocked = true;
    };
    ASSERT_TRUE(StepUntilScoreBoard());
    EXPECT_EQ(board().gameState, GameState::Tonk);
    // The human's own Tonk already counts as its answer, so only the bot still has to reveal its
    // hand.
    EXPECT_EQ(Seat(2)->botHasKnockedCalls, 0);
    EXPECT_EQ(Seat(1)->declaredCalls, 1);
}

TEST_F(RoundTest, RatingPrompt) {
    struct Case {
        int playedBefore, rateUs;
        bool online, shown;
        int rateAfter;
    };
    // Each case is one game behind the count the prompt sees. A player who hasn't rated is asked
    // at 7 and 14 games, but not at 8 or 100. One who has is asked at 100 and 200, but not at 7,
    // and being asked sets the rating back to 0. Offline nothing opens and the rating stays as it
    // was.
    std::vector<Case> cases = {
        {6, 0, true, true, 0},   {13, 0, true, true, 0},  {7, 0, true, false, 0},
        {99, 1, true, true, 0},  {199, 1, true, true, 0}, {6, 1, true, false, 1},
        {99, 0, true, false, 0}, {6, 0, false, false, 0}, {99, 1, false, false, 1},
    };
    Load(2, 2);
    for (const Case& c : cases) {
        BoardManager::isOnline = [c] { return c.online; };
        UserPrefs::GamesPlayed(c.playedBefore + 1);  // as the end of the round leaves it
        UserPrefs::RateUs(c.rateUs);
        // Closed before each case, so a popup left open by the previous one can't pass for a new
        // one.
        board().rateUsPopup->SetActive(false);
        board().RatingPrompt();
        EXPECT_EQ(board().rateUsPopup->activeSelf(), c.shown)
            << c.playedBefore << " played, rate " << c.rateUs;
        EXPECT_EQ(UserPrefs::RateUs(), c.rateAfter);
    }
    // At the end of a real round: the seventh game played opens it.
    BoardManager::isOnline = [] { return true; };
    UserPrefs::GamesPlayed(6);
    UserPrefs::RateUs(0);
    Load(2, 2);
    EXPECT_FALSE(board().rateUsPopup->activeSelf());
    ASSERT_TRUE(StepUntilScoreBoard());
    EXPECT_EQ(UserPrefs::GamesPlayed(), 7);
    EXPECT_TRUE(board().rateUsPopup->activeSelf());
}

TEST_F(RoundTest, TheNextRoundNeedsCoinsForTheStake) {
    Load(2, 2);
    ASSERT_TRUE(StepUntilScoreBoard());
    // Tries both sides of the limit: 99 coins bring up the warning and no load, while exactly 100
    // are enough.
    UserPrefs::Coins(99);
    board().OnRestartClick();
    EXPECT_TRUE(board().warningPopup->activeSelf());
    EXPECT_FALSE(engine::SceneManager::loadPending());
    board().warningPopup->SetActive(false);
    UserPrefs::Coins(100);
    board().OnRestartClick();
    EXPECT_FALSE(board().warningPopup->activeSelf());
    EXPECT_TRUE(engine::SceneManager::loadPending());
    // The load is carried out in this frame, so board() then finds the new table, whose round has
    // not begun.
    Step();
    EXPECT_EQ(board().gameState, GameState::None);  // a fresh table
}

TEST_F(RoundTest, OpponentsAreDrawnOnceAndSizedForBothTables) {
    Load(2, 2);
    Step();
    // Two opponents are drawn although this table seats only one bot, so that a later table of
    // three needs no new draw.
    ASSERT_EQ(RandomPlayerManager::dp.size(), 2u);
    EXPECT_NE(RandomPlayerManager::dp[0], RandomPlayerManager::dp[1]);
    for (int k : RandomPlayerManager::dp) {
        EXPECT_GE(k, 4);
        EXPECT_LE(k, 83);
        EXPECT_FALSE(RandomPlayerManager::NameOf(k).empty());
        EXPECT_NE(RandomPlayerManager::NameOf(k), "-");
    }
    EXPECT_TRUE(Logged("dp.Length :2"));
    EXPECT_EQ(Seat(1)->identity, RandomPlayerManager::dp[0]);
    // A copy, because the list is static and the later load could change it.
    std::vector<int> first = RandomPlayerManager::dp;
    ASSERT_TRUE(StepUntilScoreBoard());
    // A later table of three, in the same run, seats both bots with the same identities.
    Load(3, 3);
    Step();
    EXPECT_EQ(RandomPlayerManager::dp, first);
    EXPECT_EQ(Seat(1)->identity, first[0]);
    EXPECT_EQ(Seat(2)->identity, first[1]);
}

TEST_F(RoundTest, ATableOfTwoHidesSeatB) {
    Load(2, 2);
    engine::GameObject* seatB = board().mainCanvas->FindChild("SeatB");
    ASSERT_NE(seatB, nullptr);
    // The seat's object stays in the scene and only its first child is hidden, so the lookup by
    // name works at both table sizes.
    EXPECT_FALSE(seatB->child(0)->activeSelf());
    Load(3, 3);
    // Looked up again because the object found before belonged to the previous table.
    seatB = board().mainCanvas->FindChild("SeatB");
    EXPECT_TRUE(seatB->child(0)->activeSelf());
}

// The scene as the game registers it, with the human's and the bots' own seats.
TEST_F(RoundTest, TheRealSeatsAreSeatedAndDealt) {
    // Takes the place of the test-seat builder that SetUp registered under the same scene name.
    GameScene::Register();
    Load(3, 2);
    ASSERT_EQ(board().playerCount(), 3);
    ASSERT_NE(board().HumanSeat(), nullptr);
    EXPECT_EQ(board().HumanSeat()->playerID, 3);
    ASSERT_TRUE(StepUntilDealt());
    EXPECT_EQ(Dealer::instance->deck->getDeckCount(), 37);
    for (int id = 1; id <= 3; ++id) {
        ASSERT_NE(board().GetSeat(id), nullptr) << "seat " << id;
        EXPECT_EQ(board().GetSeat(id)->cardsObj.size(), 5u) << "seat " << id;
    }
    StepSeconds(1.2);
    EXPECT_EQ(board().gameState, GameState::Running);
}
