// The statistics page of the profile panel shows what the store counted, read afresh each time it
// opens.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/profile/StatisticsSheet.h"
#include "game/settings/RoundStats.h"
#include "tests/game/profile/ProfileFixture.h"
#include "tests/support/DrawListProbe.h"

namespace {

class StatisticsPageTest : public profiletest::ProfileFixture {};

// Feeds one finished round straight into the store's counters, so no table has to be played. The
// three flags stand side by side as plain bools in the order declared, won, undercut; a swapped
// pair still compiles and counts the wrong figure.
void Count(Enums::GameMode mode, int players, Enums::GameState end, bool declared, bool won, bool undercut) {
    RoundStats::Round r;
    r.mode = mode;
    r.players = players;
    r.end = end;
    r.humanDeclared = declared;
    r.humanWon = won;
    r.undercut = undercut;
    RoundStats::Count(r);
}

TEST_F(StatisticsPageTest, TheProfilePanelsStatisticsButtonOpensTheCountedFigures) {
    LoadMenu();
    // The No Knock round with three players lands in row 3, and the two Knock rounds with two
    // players share row 0. Their order matters too: win, loss, win.
    Count(Enums::GameMode::NoKnock, 3, Enums::GameState::Tonk, true, true, false);
    Count(Enums::GameMode::Knock, 2, Enums::GameState::Knock, true, false, true);
    Count(Enums::GameMode::Knock, 2, Enums::GameState::AutoTonk, true, true, false);
    engine::GameObject* panel = manager().userProfile->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    manager().ShowProfile(true);
    Step();
    engine::GameObject* open = panel->FindChild("StatisticsButton");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->GetComponent<engine::Button>()->Press());
    Step();
    StatisticsSheet* sheet = panel->FindChild("Statistics")->GetComponent<StatisticsSheet>();
    ASSERT_TRUE(sheet->gameObject()->activeInHierarchy());
    // Rows: Knock 2, Knock 3, No Knock 2, No Knock 3.
    EXPECT_EQ(sheet->played[0]->text, "2");
    EXPECT_EQ(sheet->won[0]->text, "1");
    EXPECT_EQ(sheet->played[1]->text, "0");
    EXPECT_EQ(sheet->played[3]->text, "1");
    EXPECT_EQ(sheet->won[3]->text, "1");
    EXPECT_EQ(sheet->tonks->text, "1");
    EXPECT_EQ(sheet->autoTonks->text, "1");
    // The one round that ended in a Knock was declared by the player, lost and undercut, so it
    // adds to the undercut figure and not to the knocks won.
    EXPECT_EQ(sheet->knocksWon->text, "0");
    EXPECT_EQ(sheet->knocksUndercut->text, "1");
    // The loss in the middle breaks the run: it goes 1, 0, 1, so both the current and the longest
    // streak are 1.
    EXPECT_EQ(sheet->streak->text, "1");
    EXPECT_EQ(sheet->longestStreak->text, "1");

    // Closed, another round counted, opened again: the new figure shows.
    sheet->Show(false);
    Count(Enums::GameMode::Knock, 3, Enums::GameState::Tonk, true, true, false);
    // No frame is stepped between this press and the checks, so the press itself has to refill the
    // labels. The new win follows another win, which takes the longest streak from 1 to 2.
    ASSERT_TRUE(open->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(sheet->played[1]->text, "1");
    EXPECT_EQ(sheet->longestStreak->text, "2");
}

// The button sits under the figures, clear of the rows above it and the name beside it.
TEST_F(StatisticsPageTest, TheStatisticsButtonOverlapsNoFigureRow) {
    LoadMenu();
    manager().ShowProfile(true);
    Step();
    engine::GameObject* panel = manager().userProfile->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    using Rect = testsupport::DrawListProbe::Rect;
    Rect button = testsupport::DrawListProbe::ScreenRect(panel->FindChild("StatisticsButton"));
    for (const char* name : {"Figures/Coins", "Figures/Played", "Figures/Won", "NameRow"}) {
        engine::GameObject* other = panel->FindChild(name);
        ASSERT_NE(other, nullptr) << name;
        Rect r = testsupport::DrawListProbe::ScreenRect(other);
        // Two rectangles are apart when one ends before the other begins on at least one axis.
        // Edges that just touch count as apart.
        bool apart = r.x1 <= button.x0 || r.x0 >= button.x1 || r.y1 <= button.y0 || r.y0 >= button.y1;
        EXPECT_TRUE(apart) << name << " [" << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1
                           << "] and the button [" << button.x0 << "," << button.y0 << " - " << button.x1
                           << "," << button.y1 << "]";
    }
}

}  // namespace
