// The achievement counters, the board's rows and the claim, on a menu holding the two boards.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollRect.h"
#include "game/rewards/AchievementCounter.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/DailyQuest.h"
#include "game/rewards/RewardData.h"
#include "game/settings/CoinBalance.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

// Runs the achievement tests against a loaded board. The rows are collected anew on each call
// because a change to a counter can rebuild the board, so a row pointer should not be kept across
// a rebuild.
class AchievementTest : public RewardsFixture {
  protected:
    std::vector<AchievemetItem*> BoardRows() { return Rows(AchievementInterface::instance->Content.get()); }
    // Gives null when no row carries the id. The tests use the result without a check, so they ask
    // only for ids on the default list.
    AchievemetItem* RowOf(const std::string& id) {
        for (AchievemetItem* row : BoardRows())
            if (row->nameId == id)
                return row;
        return nullptr;
    }
};

// The stored text is compared byte for byte: both values are quoted strings and the flag is
// spelled True or False with a capital. Changing the format would make counters already in a
// player's store unreadable.
TEST(AchievementCounterTest, IsStoredByteForByteAndReadPieceByPiece) {
    EXPECT_EQ((AchievementCounter{5, false}.ToText()), R"({"progress":"5","isClaimed":"False"})");
    EXPECT_EQ((AchievementCounter{10, true}.ToText()), R"({"progress":"10","isClaimed":"True"})");
    // An empty optional means that this piece could not be read. The two pieces are judged apart:
    // an unquoted 5 gives no progress, yet the False beside it is still read.
    struct Case {
        const char* text;
        std::optional<int> progress;
        std::optional<bool> claimed;
    } cases[] = {
        {R"({"progress":"5","isClaimed":"False"})", 5, false},
        {R"({"isClaimed":"True","progress":"12"})", 12, true},
        {R"({"progress":"3","isClaimed":"false"})", 3, true},  // only "False" is not claimed
        {R"({"progress":"3"})", 3, std::nullopt},
        {R"({"isClaimed":"False"})", std::nullopt, false},
        {R"({"progress":5,"isClaimed":"False"})", std::nullopt, false},
        {R"({"progress":"-4","isClaimed":"False"})", std::nullopt, false},
        {R"({"progress":"99999999999","isClaimed":"False"})", std::nullopt, false},
        {R"({"progress":"7x","isClaimed":"False"})", std::nullopt, false},
        {"not json", std::nullopt, std::nullopt},
        {"[1,2]", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AchievementCounter::Reading r = AchievementCounter::Read(c.text);
        EXPECT_EQ(r.progress, c.progress);
        EXPECT_EQ(r.isClaimed, c.claimed);
        // The optionals are tested for holding a value, not for the value itself, so a progress of
        // 5 with a flag of false counts as fully read. An error is expected as soon as either
        // piece is missing.
        EXPECT_EQ(r.error.empty(), c.progress && c.claimed);
    }
}

TEST_F(AchievementTest, TheFirstBuildStartsEveryCounterAtZero) {
    LoadMenu();
    const auto& list = RewardData::DefaultAchievements();
    // The loop below pairs rows and records by index, so a different count has to stop the test
    // here. It also relies on the board keeping the list's order.
    ASSERT_EQ(BoardRows().size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].nameId);
        AchievemetItem* row = BoardRows()[i];
        // Nothing was stored beforehand, so building the board is what writes the zero counter for
        // each id.
        EXPECT_EQ(Counter(list[i].nameId), R"({"progress":"0","isClaimed":"False"})");
        EXPECT_EQ(row->condition->text, "0/" + std::to_string(list[i].condition));
        EXPECT_EQ(row->rewardText->text, std::to_string(list[i].reward));
        EXPECT_FALSE(row->achivementName->text.empty());
        EXPECT_NE(row->achivementName->text, "No string Found");
        EXPECT_NE(row->description->text, "No string Found");
        EXPECT_FALSE(row->claim->IsInteractable());
    }
}

TEST_F(AchievementTest, IncrementBeforeTheBoardWasEverBuiltChangesNothing) {
    // Increment raises a counter that is already stored and does not create one. Only after the
    // board has written its zeros does the same call give 1.
    AchievementInterface::Increment("won50");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("won50"));
    EXPECT_TRUE(Logged("Achievement won50 "));
    LoadMenu();
    AchievementInterface::Increment("won50");
    EXPECT_EQ(Counter("won50"), R"({"progress":"1","isClaimed":"False"})");
    EXPECT_TRUE(Logged(R"(Saving Data {"progress":"1","isClaimed":"False"})"));
    EXPECT_EQ(RowOf("won50")->condition->text, "1/50");  // the board was rebuilt
}

TEST_F(AchievementTest, ACountPastTheTargetShowsTheTargetAndIsStoredAsIt) {
    StoreCounter("won50", 62, false);
    LoadMenu();
    Open(AchievementInterface::instance->AchievementBoard.get());
    AchievemetItem* row = RowOf("won50");
    EXPECT_EQ(row->condition->text, "50/50");
    // Building the row also writes the capped count back, 62 becoming 50, so later increments
    // start from the target and not from the old surplus.
    EXPECT_EQ(Counter("won50"), R"({"progress":"50","isClaimed":"False"})");
    EXPECT_TRUE(row->isDone);
    EXPECT_TRUE(row->claim->IsInteractable());
}

TEST_F(AchievementTest, AClaimPaysOnceWithTheFlagInTheSameWrite) {
    CoinBalance::Set(1000);
    StoreCounter("won50", 50, false);
    LoadMenu();
    Open(AchievementInterface::instance->AchievementBoard.get());
    AchievemetItem* row = RowOf("won50");
    ASSERT_TRUE(row->claim->Press());
    // The reward of 5000 comes on top of the 1000 set at the start.
    EXPECT_EQ(CoinBalance::Coins(), 6000);
    EXPECT_EQ(Counter("won50"), R"({"progress":"50","isClaimed":"True"})");
    EXPECT_EQ(row->claimText->text, "Claimed");
    EXPECT_FALSE(row->claim->IsInteractable());
    EXPECT_EQ(coinBursts, 1);
    // A second press, and a direct call, pay nothing.
    EXPECT_FALSE(row->claim->Press());
    // A direct call goes past the button and its interactable state, so the method itself has to
    // refuse a row that is already claimed.
    row->claimAchivement();
    // A board rebuilt from the store keeps it claimed.
    AchievementInterface::instance->SetUpAchivement();
    Step();
    RowOf("won50")->claimAchivement();
    EXPECT_EQ(CoinBalance::Coins(), 6000);
    EXPECT_EQ(coinBursts, 1);
    EXPECT_EQ(RowOf("won50")->claimText->text, "Claimed");
}

TEST_F(AchievementTest, ARowNotDoneCannotBeClaimed) {
    CoinBalance::Set(1000);
    // One short of the target of 50, the closest count that must still be refused.
    StoreCounter("won50", 49, false);
    LoadMenu();
    RowOf("won50")->claimAchivement();
    EXPECT_EQ(CoinBalance::Coins(), 1000);
    EXPECT_EQ(Counter("won50"), R"({"progress":"49","isClaimed":"False"})");
}

TEST_F(AchievementTest, AClaimedAchievementIncrementedFurtherStaysClaimed) {
    StoreCounter("won50", 50, true);
    LoadMenu();
    // Increment carries over the flag it read, unlike Decrement, which clears it. Losing the flag
    // here would let a finished achievement pay a second time.
    AchievementInterface::Increment("won50");
    // The increment stored 51 True; the rebuilt row caps it again and shows the claimed look.
    EXPECT_TRUE(Logged(R"(Saving Data {"progress":"51","isClaimed":"True"})"));
    EXPECT_EQ(Counter("won50"), R"({"progress":"50","isClaimed":"True"})");
    EXPECT_EQ(RowOf("won50")->claimText->text, "Claimed");
    EXPECT_FALSE(RowOf("won50")->claim->IsInteractable());
}

TEST_F(AchievementTest, DecrementLowersByTenNotBelowZeroAndClearsTheClaim) {
    // The step is ten with a floor at zero: 7 becomes 0, 25 becomes 15 and 10 lands exactly on 0.
    // The flag ends as False whether or not it was set before.
    struct Case {
        int before;
        bool claimed;
        const char* after;
    } cases[] = {{7, true, R"({"progress":"0","isClaimed":"False"})"},
                 {25, true, R"({"progress":"15","isClaimed":"False"})"},
                 {10, false, R"({"progress":"0","isClaimed":"False"})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        StoreCounter("video100", c.before, c.claimed);
        // No menu is loaded in this test, so lowering a counter has to work from the store alone,
        // without a board.
        AchievementInterface::Decrement("video100");
        EXPECT_EQ(Counter("video100"), c.after);
        EXPECT_TRUE(Logged(c.after));
    }
    // An id with no stored counter is logged and left without one, so lowering does not add keys
    // to the store.
    AchievementInterface::Decrement("never");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("never"));
    EXPECT_TRUE(Logged("Achievement never string "));
}

TEST_F(AchievementTest, ACounterThatCannotBeReadIsLeftAloneByIncrementAndDecrement) {
    // The three texts fail in different ways: not JSON at all, no progress, and a progress that is
    // no number beside a good flag. One unreadable piece is enough to stop the write, so the
    // readable piece is not lost.
    for (const char* junk :
         {"not json", R"({"isClaimed":"False"})", R"({"progress":"x","isClaimed":"True"})"}) {
        SCOPED_TRACE(junk);
        engine::PlayerPrefs::SetString("won100", junk);
        AchievementInterface::Increment("won100");
        AchievementInterface::Decrement("won100");
        EXPECT_EQ(Counter("won100"), junk);
    }
    // Each of the three texts logs one line for the raise and one for the lowering.
    EXPECT_EQ(LogCount("Exception While Increment Achievement Id won100"), 3);
    EXPECT_EQ(LogCount("Exception While Decrement Achievement Id won100"), 3);
}

TEST_F(AchievementTest, ADamagedCounterReadsAsMissingOnTheBoardAndNeverPays) {
    CoinBalance::Set(0);
    // Text that cannot be parsed has no progress to save, so the board treats the counter as
    // missing and stores a fresh zero over it.
    engine::PlayerPrefs::SetString("won50", "{broken");
    engine::PlayerPrefs::SetString("won100", R"({"progress":"100"})");  // no flag: counts as claimed
    LoadMenu();
    EXPECT_EQ(Counter("won50"), R"({"progress":"0","isClaimed":"False"})");
    // The progress can still be read and is shown in full. The missing flag is taken as claimed,
    // so the finished row stays locked instead of paying for a claim that may already have been
    // made.
    EXPECT_EQ(RowOf("won100")->condition->text, "100/100");
    EXPECT_FALSE(RowOf("won100")->claim->IsInteractable());
    RowOf("won100")->claimAchivement();
    EXPECT_EQ(CoinBalance::Coins(), 0);
    // At least one line for each of the two damaged counters; the bound leaves room for a counter
    // being read more than once.
    EXPECT_GE(LogCount("read as missing"), 2);
}

TEST_F(AchievementTest, TheIntKeyedTwinsUseTheDecimalDigitsOfTheId) {
    LoadMenu();
    AchievementInterface& board = *AchievementInterface::instance;
    AchievemetItem* row = BoardRows().front();
    // saveValue takes only the id and the progress and writes the row's own flag beside them, so
    // the flag has to be set first for True to be stored.
    row->isClaimed = true;
    row->saveValue(42, 3);
    EXPECT_EQ(row->getValueFromId(42), R"({"progress":"3","isClaimed":"True"})");
    board.increment(42);
    EXPECT_EQ(Counter("42"), R"({"progress":"4","isClaimed":"True"})");
    // The int version lowers by one, 4 to 3, where the static Decrement lowers by ten. Both clear
    // the claim.
    board.decrement(42);
    EXPECT_EQ(Counter("42"), R"({"progress":"3","isClaimed":"False"})");
    for (int i = 0; i < 5; ++i)
        board.decrement(42);
    // Five steps down from 3 stop at 0, so the two extra ones change nothing.
    EXPECT_EQ(Counter("42"), R"({"progress":"0","isClaimed":"False"})");
}

TEST_F(AchievementTest, OnCloseTogglesTheBoard) {
    LoadMenu();
    AchievementInterface& board = *AchievementInterface::instance;
    EXPECT_FALSE(board.AchievementBoard->activeSelf());
    // The board starts hidden, so the first call opens it despite the method's name.
    board.OnClose();
    EXPECT_TRUE(board.AchievementBoard->activeSelf());
    board.OnClose();
    EXPECT_FALSE(board.AchievementBoard->activeSelf());
}

// The two boards share one counter per id: a quest on an achievement's id would have its daily
// lowering undo the achievement and its claim mark the achievement claimed.
TEST_F(AchievementTest, NoIdIsOnBothBoards) {
    std::set<std::string> achievements;
    for (const auto& a : RewardData::DefaultAchievements())
        achievements.insert(a.nameId);
    // With an empty set the loop below would pass without comparing anything.
    ASSERT_FALSE(achievements.empty());
    // Three quests are drawn for a day, so a fourth is the least that lets the draw vary.
    ASSERT_GE(RewardData::DefaultQuests().size(), 4u);
    for (const auto& q : RewardData::DefaultQuests())
        EXPECT_EQ(achievements.count(q.nameId), 0u) << q.nameId;

    // A pool that names an achievement's id loses that quest.
    auto pool = RewardData::ParseRecords(
        R"([{"id":1,"nameId":"won50","name":"a","description":"b","reward":1,"condition":1},
            {"id":2,"nameId":"Spiner","name":"a","description":"b","reward":1,"condition":1}])",
        "pool");
    // The pool is filtered against the achievement list handed in: won50 is on it and is dropped,
    // while Spiner is not and stays.
    pool = RewardData::QuestPool(pool, RewardData::DefaultAchievements(), "pool");
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool[0].nameId, "Spiner");
}

// Every id on a board is one the game advances, so every quest and achievement can be reached.
TEST_F(AchievementTest, EveryListedIdIsOneTheGameAdvances) {
    // This set is kept by hand. A new id on either list has to be added here too, together with
    // the code that advances it.
    const std::set<std::string> advanced = {"welcome", "won10",  "won50",      "won100",
                                            "won150",  "won200", "won250",     "won500",
                                            "won1000", "Spiner", "dailyVideo", "video100"};
    for (const auto* list : {&RewardData::DefaultAchievements(), &RewardData::DefaultQuests()})
        for (const auto& record : *list)
            EXPECT_EQ(advanced.count(record.nameId), 1u) << record.nameId;
}

TEST(RewardDataTest, RecordsThatAreNotWholeAreLeftOut) {
    auto records = RewardData::ParseRecords(
        R"([{"id":1,"nameId":"a","name":"n","description":"d","reward":5,"condition":2},
            {"id":2,"nameId":"","name":"n","description":"d","reward":5,"condition":2},
            {"id":3,"nameId":"b","name":"n","description":"d","reward":-5,"condition":2},
            {"id":4,"nameId":"c","name":"n","description":"d","reward":5,"condition":0},
            {"id":5,"nameId":"d","name":"n","reward":5,"condition":2},
            {"id":6,"nameId":"a","name":"n","description":"d","reward":5,"condition":2},
            "junk",
            {"id":7,"nameId":"e","name":"n","description":"d","reward":99999999999,"condition":2},
            {"id":8,"nameId":"f","name":"n","description":"d","reward":100000001,"condition":2},
            {"id":9,"nameId":"g","name":"n","description":"d","reward":100000000,"condition":2}])",
        "test");
    // Only the records with id 1 and 9 have a place here. The others fall to an empty or repeated
    // nameId, a negative reward, a condition of 0, a missing description, an entry that is no
    // object, and rewards above 100000000.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nameId, "a");
    EXPECT_EQ(records[1].nameId, "g");  // the most a data file may pay
    EXPECT_TRUE(RewardData::ParseRecords("{", "test").empty());
    // Prizes are taken whole or not at all, unlike records, which are dropped one by one. A wrong
    // count or a single bad entry gives the fallback list, so the wheel does not end up with a
    // gap.
    EXPECT_EQ(RewardData::ParsePrizes("[1,2,3]", "test"), RewardData::FallbackPrizes());
    EXPECT_EQ(RewardData::ParsePrizes("[1,2,3,4,5,6,7,8,9,10,11,-12]", "test"), RewardData::FallbackPrizes());
    EXPECT_EQ(RewardData::ParsePrizes("[1,2,3,4,5,6,7,8,9,10,11,100000001]", "test"),
              RewardData::FallbackPrizes());
    // This value still fits an int, so it is refused for passing the highest allowed prize and not
    // for overflowing.
    EXPECT_EQ(RewardData::ParsePrizes("[1,2,3,4,5,6,7,8,9,10,11,2147483647]", "test"),
              RewardData::FallbackPrizes());
    EXPECT_EQ(RewardData::ParsePrizes("[1,2,3,4,5,6,7,8,9,10,11,12]", "test"),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(RewardData::DefaultWheelPrizes().size(), 12u);
}

}  // namespace
// The test stands outside the unnamed namespace but can still use the fixture declared in it,
// because those names are visible in the enclosing namespace of the same file. The scroll position
// runs from 1 at the top to 0 at the bottom.
TEST_F(AchievementTest, TheLongListScrollsByWheelDragAndKeysAndShowsThatItDoes) {
    LoadMenu();
    Open(AchievementInterface::instance->AchievementBoard.get());
    Step(2);
    engine::GameObject* list = AchievementInterface::instance->Content->parent();
    auto* scroll = list->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(Rows(AchievementInterface::instance->Content.get()).size(), 8u);
    auto top = [&] { return scroll->verticalNormalizedPosition(); };
    EXPECT_FLOAT_EQ(top(), 1);  // from its top
    // It shows that there is more below: its bar is up, its thumb at the top.
    ASSERT_TRUE(scroll->scrollbar);
    EXPECT_TRUE(scroll->scrollbar->activeInHierarchy());
    // The list is the parent of the content, so its bounds are the fixed window the rows move
    // behind. They are taken once and stay valid while the content scrolls.
    engine::Rect view = engine::Rect::WorldBoundsOf(list->transform());
    const engine::Vec2 centre{(view.xMin + view.xMax) / 2, (view.yMin + view.yMax) / 2};

    // The wheel.
    EXPECT_TRUE(engine::ScrollRect::Scroll(centre, -3));
    // A negative amount moves towards the end of the list, which lowers the position; the same
    // amount with the other sign brings it back to 1.
    EXPECT_LT(top(), 1);
    EXPECT_TRUE(engine::ScrollRect::Scroll(centre, 3));
    EXPECT_FLOAT_EQ(top(), 1);
    // A drag up, starting on a row, shows the rows below.
    engine::EventSystem::PointerDown(centre);
    engine::EventSystem::PointerMove({centre.x, centre.y + 30});
    // Moving 400 up is enough to reach the end, where the position stops at exactly 0.
    engine::EventSystem::PointerMove({centre.x, centre.y + 400});
    engine::EventSystem::PointerUp({centre.x, centre.y + 400});
    EXPECT_FLOAT_EQ(top(), 0);
    // The keys: Up goes back a row at a time, Down too the other way.
    engine::EventSystem::Key(engine::EventSystem::kUp);
    // The position after Up is kept so that Down can be compared with it. The checks cover the
    // direction of each key and not the size of a step.
    const float afterUp = top();
    EXPECT_GT(afterUp, 0);
    engine::EventSystem::Key(engine::EventSystem::kDown);
    EXPECT_LT(top(), afterUp);
    // The last row (Watch 100 videos) can be seen whole.
    for (int i = 0; i < 10; ++i)
        engine::EventSystem::Key(engine::EventSystem::kDown);
    // Ten Down presses are more than the eight rows, so the list is at its end here wherever the
    // keys above left it.
    auto rows = Rows(AchievementInterface::instance->Content.get());
    engine::Rect last = engine::Rect::WorldBoundsOf(rows.back()->gameObject()->transform());
    // The y axis points up, so yMin is the lower edge. The last row's edge may lie at most one
    // unit below the window's, which allows for rounding.
    EXPECT_GE(last.yMin, view.yMin - 1);
}

}  // namespace rewardstest
