#include "game/profile/RandomPlayerManager.h"

#include "game/table/BoardManager.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class RandomPlayerManagerTest : public testsupport::HeadlessFixture {};

// A name a seat cannot show is refused with its line and left empty, keeping every later name at
// its picture; a file that is not a list gives no names at all.
TEST_F(RandomPlayerManagerTest, ANameASeatCannotShowIsLeftEmpty) {
    EXPECT_EQ(RandomPlayerManager::ParseNames(R"(["Asha", "Zoë", "Fourteenletter"])", "n.json"),
              (std::vector<std::string>{"Asha", "Zoë", "Fourteenletter"}));
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(
        RandomPlayerManager::ParseNames(
            R"(["Asha", "Two words", "", "Fifteenletters_", 7, "a,b", "Uma", "tab\tbed", null])", "n.json"),
        (std::vector<std::string>{"Asha", "", "", "", "", "", "Uma", "", ""}));
    EXPECT_EQ(LogCount("n.json: name "), 7);
    EXPECT_TRUE(
        Logged("<color=orange>n.json: name 1 should be one word of 1 to 14 letters; its picture is left "
               "out</color>"));
    for (const char* text : {"", "{}", R"("Asha")", "[\"Asha\""}) {
        logLines.clear();
        EXPECT_TRUE(RandomPlayerManager::ParseNames(text, "n.json").empty()) << text;
        EXPECT_EQ(LogCount("n.json: is not a list of names"), 1) << text;
    }
}

// Only pictures with a name are drawn for the opponents.
TEST_F(RandomPlayerManagerTest, OnlyNamedPicturesAreDrawn) {
    BoardManager::round = 0;
    RandomPlayerManager::Draw(10, "-,-,-,-,,Asha,,,Uma");
    ASSERT_EQ(RandomPlayerManager::dp.size(), 2u);
    for (int k : RandomPlayerManager::dp)
        EXPECT_TRUE(k == 5 || k == 8) << k;
    RandomPlayerManager::Draw(10, "-,-,-,-,,,");
    EXPECT_TRUE(RandomPlayerManager::dp.empty());
}

}  // namespace
