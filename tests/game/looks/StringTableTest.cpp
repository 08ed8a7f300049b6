/*
 * Checks the loader of the string table in two ways: the game's own file must be complete, and
 * broken input must cost rows but not stop the program. The loader reports trouble in the log and
 * returns the rows it could use, so the tests look at both the row count and the log lines.
 */
#include "game/looks/StringTable.h"

#include <fstream>
#include <set>

#include "engine/store/ResourceFolder.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class StringTableTest : public testsupport::HeadlessFixture {};

// The game's own file: it loads, and every row has a key seen once and all three texts.
TEST_F(StringTableTest, TheGamesTableIsCompleteInEveryLanguage) {
    std::vector<LocalizationData> rows =
        StringTable::Load(engine::ResourceFolder::File(StringTable::kFileName));
    // Stops the test if little or nothing was loaded, since the loop below would pass on an empty
    // table. The folder is printed to show where the file was looked for.
    ASSERT_GT(rows.size(), 20u) << engine::ResourceFolder::Path();
    EXPECT_EQ(LogCount("String table"), 0);
    std::set<std::string> keys;
    for (const LocalizationData& row : rows) {
        EXPECT_FALSE(row.Key.empty());
        // insert gives false for a key already in the set. A repeated key would otherwise go
        // unnoticed, because a lookup takes the first row.
        EXPECT_TRUE(keys.insert(row.Key).second) << "twice: " << row.Key;
        EXPECT_FALSE(row.ValueE.empty()) << row.Key;
        EXPECT_FALSE(row.ValueH.empty()) << row.Key;
        EXPECT_FALSE(row.ValueG.empty()) << row.Key;
    }
    // The keys the code asks for by name.
    for (const char* key :
         {"reward_message", "mode_classic", "mode_no_knock", "you_won", "next_round", "Knock", "Tonk", "Done",
          "Spread", "Hit", "Auto Tonk", "Auto Knonk", "Not a meld"})
        EXPECT_TRUE(keys.count(key)) << key;
}

TEST_F(StringTableTest, BadFilesGiveALogLineAndNoRows) {
    struct Case {
        const char* name;
        std::string content;
        size_t rows;
    };
    // Content that is no array of rows yields nothing, but a bad row costs just itself: in the
    // last case the 3 is dropped and row "b" is kept.
    for (const Case& c : {
             Case{"empty", "", 0},
             Case{"not json", "{\"key\": ", 0},
             Case{"an object", "{\"key\": \"a\"}", 0},
             Case{"a row of numbers", R"([{"key": "a", "en": 1, "hi": "x", "gu": "y"}])", 0},
             Case{"a text missing", R"([{"key": "a", "en": "A", "hi": "x"}])", 0},
             Case{"one bad of two", R"([3, {"key": "b", "en": "B", "hi": "x", "gu": "y"}])", 1},
         }) {
        logLines.clear();
        auto path = dataDir / "strings.json";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before Load opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(StringTable::Load(path).size(), c.rows) << c.name;
        EXPECT_GE(LogCount("String table"), 1) << c.name;
    }
    logLines.clear();
    EXPECT_TRUE(StringTable::Load(dataDir / "no-such-file.json").empty());
    EXPECT_EQ(LogCount("cannot be read"), 1);
    // A path that opens as no regular file must also end in an empty result, not an exception.
    EXPECT_TRUE(StringTable::Load(dataDir).empty());  // a folder
}

// Parse keeps both rows with the key "a" and leaves duplicates to the lookup, whose rule that the
// first row wins depends on this order.
TEST_F(StringTableTest, RowsKeepTheirOrderAndMarkup) {
    auto rows = StringTable::Parse(R"([{"key": "a", "en": "<color=red>A</color>", "hi": "अ", "gu": "અ"},
                                       {"key": "a", "en": "second", "hi": "x", "gu": "y"}])",
                                   "test");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ValueE, "<color=red>A</color>");
    EXPECT_EQ(rows[0].ValueH, "अ");
    EXPECT_EQ(rows[1].ValueE, "second");
}

}  // namespace
