/*
 * Feeds JSON texts to EconomyData::Parse and checks both the values that come back and the lines
 * logged for what was refused. A default-constructed EconomyData supplies the built-in values to
 * compare with. The fixture's logLines is shared by a whole test, so the case loops clear it
 * before each parse to make the count belong to that one text. A sound boot table is also run
 * through BootValue::chooseBootValue, to see what a given balance is asked for.
 */
#include "game/settings/EconomyData.h"

#include "game/settings/BootValue.h"
#include "game/settings/DataFile.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class EconomyDataTest : public testsupport::HeadlessFixture {};

// Each damaged entry keeps its built-in value, with one line naming what was refused; the entries
// beside it are still read.
TEST_F(EconomyDataTest, ADamagedEntryKeepsItsDefaultWithALine) {
    // The chest and boot tables are compared with this object, so a new built-in table needs no
    // edit here. The defaults 10000 and 500 are written out in the cases and must follow a change.
    const EconomyData builtIn;
    // Minutes and coins differ, so a parser that swapped the two fields would fail the comparison.
    const std::string goodChest =
        R"("chest": [{"minutes": 2, "coins": 5}, {"minutes": 2, "coins": 5}, {"minutes": 2, "coins": 5},
                     {"minutes": 2, "coins": 5}, {"minutes": 2, "coins": 5}, {"minutes": 2, "coins": 5}])";
    struct Case {
        std::string text;
        std::string line;  // a fragment of the one line expected, or empty for none
        int startingCoins, videoReward;
        bool chestRead;
    };
    // The large numbers probe narrowing: 2147483648 is one past the largest 32-bit int, and
    // 18446744073709551615 would turn into -1 as a signed 64-bit value. In the stage 0 cases the
    // entries 1 to 5 are no objects either, yet one line is expected: the first bad stage ends the
    // reading of the chest.
    const Case cases[] = {
        {"{}", "", 10000, 500, false},
        {R"({"startingCoins": 20000, "videoReward": 0})", "", 20000, 0, false},
        {R"({"startingCoins": -1, "videoReward": 700})", "\"startingCoins\" should be", 10000, 700, false},
        {R"({"startingCoins": 100000001})", "the default 10000 is kept", 10000, 500, false},
        {R"({"startingCoins": 2147483648})", "\"startingCoins\" should be", 10000, 500, false},
        {R"({"startingCoins": 18446744073709551615})", "\"startingCoins\" should be", 10000, 500, false},
        {R"({"videoReward": 1.5})", "\"videoReward\" should be", 10000, 500, false},
        {R"({"videoReward": "500"})", "\"videoReward\" should be", 10000, 500, false},
        {R"({"startingCoin": 5})", "unknown key \"startingCoin\"", 10000, 500, false},
        {"{" + goodChest + "}", "", 10000, 500, true},
        {R"({"chest": [{"minutes": 1, "coins": 50}]})", "\"chest\" should list 6 stages", 10000, 500, false},
        {R"({"chest": {}})", "\"chest\" should list 6 stages", 10000, 500, false},
        {R"({"chest": [{"minutes": 0, "coins": 5}, 1, 2, 3, 4, 5]})", "chest stage 0 needs", 10000, 500,
         false},
        {R"({"chest": [{"minutes": 1, "coins": -5}, 1, 2, 3, 4, 5]})", "chest stage 0 needs", 10000, 500,
         false},
        {R"({"chest": [{"minutes": 1441, "coins": 5}, 1, 2, 3, 4, 5]})", "chest stage 0 needs", 10000, 500,
         false},
        {"[]", "is not a JSON object", 10000, 500, false},
        {"", "is not a JSON object", 10000, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logLines.clear();
        const EconomyData data = EconomyData::Parse(c.text, "economy.json");
        EXPECT_EQ(data.startingCoins, c.startingCoins);
        EXPECT_EQ(data.videoReward, c.videoReward);
        EXPECT_EQ(data.chestCoins, c.chestRead ? std::vector<int>(6, 5) : builtIn.chestCoins);
        EXPECT_EQ(data.chestMinutes, c.chestRead ? std::vector<int>(6, 2) : builtIn.chestMinutes);
        // No case here has a "bootValues" key, so the boot table must stay built-in throughout.
        EXPECT_EQ(data.bootBands, builtIn.bootBands);
        // An assertion that ends the test, because logLines[0] is read next and must exist.
        ASSERT_EQ(logLines.size(), c.line.empty() ? 0u : 1u);
        if (!c.line.empty()) {
            EXPECT_NE(logLines[0].find("economy.json: "), std::string::npos) << logLines[0];
            EXPECT_NE(logLines[0].find(c.line), std::string::npos) << logLines[0];
        }
    }
}

// A boot table is taken whole when every row is sound, and never one that could ask for nothing,
// leave a balance without a row, or ask more than a data file may.
TEST_F(EconomyDataTest, TheBootTableIsTakenWholeOrNotAtAll) {
    const EconomyData builtIn;
    // Covers both kinds of row: a fixed boot, and one that grows by 100 for each full
    // coinsPerHundred of the balance. The last row has no upTo and takes every balance above 1000.
    const EconomyData read = EconomyData::Parse(
        R"({"bootValues": [{"upTo": 50, "boot": 10}, {"upTo": 1000, "coinsPerHundred": 20}, {"boot": 900}]})",
        "economy.json");
    EXPECT_TRUE(logLines.empty());
    struct Case {
        long long coins;
        int boot;
    };
    // The upTo limit belongs to its own row: 50 still asks 10, while 51 falls in the next row,
    // where 51 / 20 gives 2 whole steps and so 200. At 1000 it is 50 steps, hence 5000. A negative
    // balance uses the first row, and 1LL << 62 shows that the balance is not cut to an int.
    for (Case c : {Case{-5, 10}, Case{0, 10}, Case{50, 10}, Case{51, 200}, Case{1000, 5000}, Case{1001, 900},
                   Case{1LL << 62, 900}})
        EXPECT_EQ(BootValue::chooseBootValue(c.coins, read.bootBands), c.boot) << c.coins;

    // A growing row must stay within bounds over its whole span: with upTo 200000000000 and
    // coinsPerHundred 1000 it would reach 20000000000, far above the 100000001 already refused as
    // a fixed boot.
    for (const char* rows : {
             R"([])",
             R"({"boot": 100})",
             R"([{"upTo": 1000, "boot": 100}])",                                         // no open last row
             R"([{"upTo": 1000, "boot": 100}, {"upTo": 2000, "boot": 200}])",            // the same
             R"([{"boot": 100}, {"boot": 200}])",                                        // an open row first
             R"([{"upTo": 1000, "boot": 100}, {"coinsPerHundred": 1000}])",              // the open row grows
             R"([{"upTo": 1000, "coinsPerHundred": 1000}, {"boot": 100}])",              // asks 0 at 0 coins
             R"([{"upTo": 1000, "boot": 100}, {"upTo": 500, "boot": 5}, {"boot": 9}])",  // falls
             R"([{"upTo": 1000, "boot": 100}, {"upTo": 1000, "boot": 5}, {"boot": 9}])",  // repeats
             R"([{"upTo": 1000, "boot": 0}, {"boot": 100}])",
             R"([{"upTo": 1000, "boot": -100}, {"boot": 100}])",
             R"([{"upTo": 1000, "boot": 100}, {"boot": 100000001}])",
             R"([{"upTo": 1000, "boot": 100, "coinsPerHundred": 10}, {"boot": 100}])",
             R"([{"upTo": 1000, "boot": 100}, {"upTo": 200000000000, "coinsPerHundred": 1000}, {"boot": 1}])",
             R"([{"upTo": 1000, "boot": 100}, {"upTo": 5000, "coinsPerHundred": 0}, {"boot": 1}])",
             R"([{"upTo": -1, "boot": 100}, {"boot": 1}])",
             R"([5, {"boot": 1}])",
         }) {
        SCOPED_TRACE(rows);
        logLines.clear();
        const EconomyData data =
            EconomyData::Parse(std::string(R"({"bootValues": )") + rows + "}", "economy.json");
        // Sound rows beside the bad one are dropped too, unlike the separate entries of the test
        // above.
        EXPECT_EQ(data.bootBands, builtIn.bootBands);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("the built-in table is used"), std::string::npos) << logLines[0];
    }
}

}  // namespace
