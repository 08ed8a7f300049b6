// The statistics page of the profile panel shows what the store counted, read afresh each time it
// opens.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/profile/StatisticsSheet.h"
#include "game/settings/RoundStats.h"
#include "tests/game/profile/ProfileFixture.h"

namespace {

class StatisticsPageTest : public profiletest::ProfileFixture {};

// Records one finished round in the store. The three flags are easy to swap at a call: declared,
// won, undercut, in that order.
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
    // Three rounds in order: a three-player No Knock win, a two-player Knock loss by undercut, and
    // a two-player Knock win. Knock 2 should therefore read two played and one won.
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
    // A Tonk and an AutoTonk are tallied apart, so each figure is 1 and not 2.
    EXPECT_EQ(sheet->tonks->text, "1");
    EXPECT_EQ(sheet->autoTonks->text, "1");
    // The undercut round counts under undercuts and not as a knock won.
    EXPECT_EQ(sheet->knocksWon->text, "0");
    EXPECT_EQ(sheet->knocksUndercut->text, "1");
    // The results run win, loss, win, so the loss resets the streak and both figures are 1.
    EXPECT_EQ(sheet->streak->text, "1");
    EXPECT_EQ(sheet->longestStreak->text, "1");

    // Closed, another round counted, opened again: the new figure shows.
    sheet->Show(false);
    // This fills the Knock 3 row, which read 0 before, and is a second win in a row, taking the
    // longest streak from 1 to 2.
    Count(Enums::GameMode::Knock, 3, Enums::GameState::Tonk, true, true, false);
    ASSERT_TRUE(open->GetComponent<engine::Button>()->Press());
    // No frame is stepped after the press, so the sheet has to read its figures as it opens.
    EXPECT_EQ(sheet->played[1]->text, "1");
    EXPECT_EQ(sheet->longestStreak->text, "2");
}

}  // namespace
