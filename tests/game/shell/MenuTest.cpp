// The main menu: the boot value for a balance, the coin check and its notice, the custom table,
// the mode panels, the back key's double press and the command-line quick start.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/services/Toast.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyCapture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/looks/LocalizationManager.h"
#include "game/shell/CustomeTable.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "tests/game/shell/MenuFixture.h"
#include "tests/support/DrawListProbe.h"
#include "tests/support/FakeGalleryPicker.h"

using Enums::GameMode;

namespace {
// The tests drive MenuBehavior through its buttons, its OnClick choices and the back key, and read
// the outcome from shared statics: BoardManager::betCoins and mode, Dealer::noOfPlayer and
// CustomeTable::betCoins. A start passes the coin check and then either shows the notice or sets
// the scene controller loading the table. MenuTest opens the menu before each test, while
// QuickStartTest leaves that to the test, so that balance, language or a pending quick start can
// be stored first. The statics outlive a scene, so tests set the ones they depend on.
std::string NoSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}
constexpr const char* kExitToast = "Click Again To Exit Within 3 seconds";
}  // namespace

class MenuTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Open(MainMenuScene::kName);
    }
    // True from the moment a start is accepted, so a test can tell acceptance from refusal right
    // after the click, without waiting for the table's scene.
    bool LoadingTable() { return SceneController::instance->loadingRoutineRunning(); }
};

TEST_F(MenuTest, TheBootValueFollowsTheBalanceInSteps) {
    struct Case {
        int coins, boot;
    };
    // The expected boots fit a share of the balance rounded down to whole hundreds, never below
    // 100: 1500 / 10 = 150 gives 100. The share shrinks as the balance grows, so one coin more can
    // halve the boot: 500,000 / 10 = 50,000 but 500,001 / 20 gives 25,000. Likewise 5,000,001 / 30
    // = 166,666 gives 166,600.
    for (Case c : {Case{1, 100}, Case{50, 100}, Case{1000, 100}, Case{1500, 100}, Case{2000, 200},
                   Case{10000, 1000}, Case{500000, 50000}, Case{500001, 25000}, Case{600000, 30000},
                   Case{5000001, 166600}, Case{10000001, 250000},
                   // The balance is a 32-bit float: near 50,000,000 it moves in steps of 4.
                   Case{50000004, 1000000}, Case{200000000, 1500000}}) {
        CoinBalance::Set(c.coins);
        EXPECT_EQ(MenuBehavior::chooseBootValue(), c.boot) << c.coins;
    }
    // A quick start plays for it: Knock with 2 players.
    CoinBalance::Set(10000);
    menu().OnClick(1);
    EXPECT_EQ(BoardManager::betCoins, 1000);
    EXPECT_EQ(BoardManager::mode, GameMode::Knock);
    EXPECT_EQ(Dealer::noOfPlayer, 2);
    EXPECT_TRUE(LoadingTable());
}

TEST_F(MenuTest, TheFourQuickStartsChooseModeAndSeats) {
    struct Case {
        int choice;
        GameMode mode;
        int players;
    };
    for (Case c : {Case{1, GameMode::Knock, 2}, Case{2, GameMode::Knock, 3}, Case{3, GameMode::NoKnock, 2},
                   Case{4, GameMode::NoKnock, 3}}) {
        // The previous pass ended on the table, so the menu has to be opened again before the next
        // choice.
        Open(MainMenuScene::kName);
        menu().OnClick(c.choice);
        EXPECT_EQ(BoardManager::mode, c.mode) << c.choice;
        EXPECT_EQ(Dealer::noOfPlayer, c.players) << c.choice;
        // Each load is run to its end; a routine still going would spill into the next case and
        // into the check below that choice 7 loads nothing.
        ASSERT_TRUE(StepUntil([&] { return scene() == GameScene::kName && !LoadingTable(); }, 15 * 5));
    }
    // Choices the menu has no start for do nothing.
    Open(MainMenuScene::kName);
    menu().OnClick(7);
    EXPECT_FALSE(LoadingTable());
}

TEST_F(MenuTest, WithoutCoinsEveryStartShowsTheNotice) {
    CoinBalance::Set(0);
    for (int choice : {1, 2, 3, 4, 5}) {
        // Hides the notice of the previous choice, which would otherwise satisfy the check for
        // this one.
        Find("Notice")->SetActive(false);
        menu().OnClick(choice);
        EXPECT_TRUE(Shown("Notice")) << choice;
        EXPECT_FALSE(LoadingTable()) << choice;
    }
    EXPECT_TRUE(Press("Notice/Panel/Ok"));
    EXPECT_FALSE(Shown("Notice"));
    // Gives a load that was wrongly begun the time to change the scene before the scene is
    // checked.
    StepSeconds(2);
    EXPECT_EQ(scene(), MainMenuScene::kName);
}

TEST_F(MenuTest, ACustomBootAboveTheBalanceShowsTheNotice) {
    CoinBalance::Set(5000);
    // Written straight to the static because the slider could not reach it: with 5000 coins its
    // top is 5000.
    CustomeTable::betCoins = 6000;
    menu().OnClick(5);
    EXPECT_TRUE(Shown("Notice"));
    EXPECT_FALSE(LoadingTable());

    // Within the balance the custom table starts with the toggles' seats and mode.
    Find("Notice")->SetActive(false);
    // Staking the whole balance is allowed: 5000 of 5000 passes, so only a stake above the balance
    // is refused.
    CustomeTable::betCoins = 5000;
    BoardManager::mode = GameMode::NoKnock;
    Dealer::noOfPlayer = 2;
    menu().OnClick(5);
    EXPECT_FALSE(Shown("Notice"));
    EXPECT_EQ(BoardManager::betCoins, 5000);
    EXPECT_EQ(BoardManager::mode, GameMode::NoKnock);
    EXPECT_EQ(Dealer::noOfPlayer, 2);
    EXPECT_TRUE(LoadingTable());
}

TEST_F(MenuTest, TheCustomTableShowsTheChoicesAndTheSliderReachesItsEnds) {
    struct Case {
        int coins;
        float maximum;
    };
    // The slider starts at 1000, so a balance of 1000 or less would leave it no range; its top is
    // then 500,000,000 instead of the balance. From above 1000 the balance is the top, as with
    // 10,000.
    for (Case c : {Case{800, 500000000.0f}, Case{1000, 500000000.0f}, Case{10000, 10000.0f}}) {
        CoinBalance::Set(c.coins);
        Dealer::noOfPlayer = 2;
        BoardManager::mode = GameMode::NoKnock;
        Open(MainMenuScene::kName);
        ASSERT_TRUE(Press("BottomBar/CustomTable"));
        Step(2);
        auto* table = Find("CustomTable/Panel")->GetComponent<CustomeTable>();
        auto* slider = table->betCoinSlider.get();
        EXPECT_EQ(slider->minValue, 1000) << c.coins;
        EXPECT_EQ(slider->maxValue, c.maximum) << c.coins;
        EXPECT_EQ(table->betCoinText->text, "Bet Coins : 1000");
        EXPECT_TRUE(table->TwoPlayerToggle->isOn());
        EXPECT_FALSE(table->ThreePlayerToggle->isOn());
        EXPECT_TRUE(table->NoKnockToggle->isOn());
        EXPECT_FALSE(table->KnockToggle->isOn());

        // The slider's value is taken whole.
        slider->SetValue(1234.75f);
        EXPECT_EQ(CustomeTable::betCoins, 1235);  // whole numbers round on the slider itself
        EXPECT_EQ(table->betCoinText->text, "Bet Coins : 1235");
        slider->SetNormalizedValue(1);
        // The exact comparison holds because a float can store 500,000,000 exactly. It also needs
        // the two-seat table limit to be no lower than that.
        EXPECT_EQ(CustomeTable::betCoins, static_cast<int>(c.maximum));
    }
    // The toggles write the shared choices.
    auto* table = Find("CustomTable/Panel")->GetComponent<CustomeTable>();
    ASSERT_TRUE(table->ThreePlayerToggle->Press());
    EXPECT_EQ(Dealer::noOfPlayer, 3);
    ASSERT_TRUE(table->KnockToggle->Press());
    EXPECT_EQ(BoardManager::mode, GameMode::Knock);
    // A mode number the panel does not know must leave the earlier choice, Knock, in place.
    table->OnToggleGameMode(7);
    EXPECT_EQ(BoardManager::mode, GameMode::Knock);
}

TEST_F(MenuTest, ModePanelsOpenBesideTheirButtonAndCloseEachOther) {
    // The row's horizontal offset: 0 is home, -105 its place with the Knock panel open and -675
    // with the NoKnock panel open.
    auto x = [this] { return menu().menuContent->transform().localPosition.x; };
    EXPECT_FALSE(Shown("MenuArea/menuContent/KnockOption"));
    EXPECT_FALSE(Shown("MenuArea/menuContent/NoKnockOption"));

    ASSERT_TRUE(Press("MenuArea/menuContent/KnockButton"));
    EXPECT_TRUE(Shown("MenuArea/menuContent/KnockOption"));
    // The slide is sampled twice: at 0.25 s it must be between home and its goal, and at 0.25 +
    // 0.35 = 0.6 s it must have arrived.
    StepSeconds(0.25);
    EXPECT_GT(x(), -105);  // on its way
    EXPECT_LT(x(), 0);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(x(), -105);

    // Opening the other closes this one at once and slides to the other's place.
    menu().OnModeButtonClick(2);
    // Checked with no step in between: switching panels hides the old one within the click, unlike
    // closing a panel by its own button, which keeps it shown until its animation ends.
    EXPECT_FALSE(Shown("MenuArea/menuContent/KnockOption"));
    EXPECT_TRUE(Shown("MenuArea/menuContent/NoKnockOption"));
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(x(), -675);

    // A second press closes it after its closing animation, and the row slides home: both mode
    // buttons are where they were at the start.
    menu().OnModeButtonClick(2);
    // Still shown right after the click, since the closing animation has only begun; 0.15 s later
    // it must be gone.
    EXPECT_TRUE(Shown("MenuArea/menuContent/NoKnockOption"));
    StepSeconds(0.15);
    EXPECT_FALSE(Shown("MenuArea/menuContent/NoKnockOption"));
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(x(), 0);
    // The panel's own X does the same for the Knock panel.
    ASSERT_TRUE(Press("MenuArea/menuContent/KnockButton"));
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(x(), -105);
    ASSERT_TRUE(Press("MenuArea/menuContent/KnockOption/Close"));
    StepSeconds(0.7);
    EXPECT_FALSE(Shown("MenuArea/menuContent/KnockOption"));
    EXPECT_FLOAT_EQ(x(), 0);

    // While the row slides its buttons take no tap; once it rests a panel's start buttons start its mode.
    ASSERT_TRUE(Press("MenuArea/menuContent/NoKnockButton"));
    // The panel is already open here, so the refused press comes from the sliding row and not from
    // a hidden button. The same press succeeds 0.6 s later.
    EXPECT_FALSE(Press("MenuArea/menuContent/NoKnockOption/ThreePlayers"));
    StepSeconds(0.6);
    ASSERT_TRUE(Press("MenuArea/menuContent/NoKnockOption/ThreePlayers"));
    EXPECT_EQ(BoardManager::mode, GameMode::NoKnock);
    EXPECT_EQ(Dealer::noOfPlayer, 3);
}

TEST_F(MenuTest, TwoBackPressesWithinThreeSecondsLeadToTheExit) {
    EXPECT_FALSE(menu().tryMoreAppsShown());
    engine::EventSystem::BackKey();
    // The first press only counts and shows the toast; nothing opens yet.
    EXPECT_EQ(menu().exitCount, 1);
    EXPECT_EQ(engine::Toast::current(), kExitToast);
    // 2.5 s is inside the three-second window, so the next press is the second of a pair.
    StepSeconds(2.5);
    engine::EventSystem::BackKey();
    EXPECT_EQ(engine::Toast::history(), (std::vector<std::string>{kExitToast, kExitToast}));
    // The pair is used up at once: the count returns to 0 and the timed reset is dropped, as a
    // reset left pending could wipe the count of a later first press.
    EXPECT_EQ(menu().exitCount, 0);
    EXPECT_FALSE(menu().exitResetPending());
    // Offline, the exit shows the popup; its Exit quits the program, its Close hides it.
    EXPECT_TRUE(menu().tryMoreAppsShown());
    EXPECT_TRUE(Press("TryMoreAppsPopUp/Panel/Close"));
    EXPECT_FALSE(menu().tryMoreAppsShown());
    // Choice 10 leads to the same popup directly, without the back key's double press.
    menu().OnClick(10);
    EXPECT_TRUE(menu().tryMoreAppsShown());
    // Showing the popup must not quit by itself; only its Exit button asks for that.
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(Press("TryMoreAppsPopUp/Panel/Exit"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MenuTest, TheBackKeyClosesAnOpenPictureBrowserAndNothingElse) {
    auto fake = std::make_unique<engine::FakeGalleryPicker>();
    // Install takes over the unique_ptr, so this plain pointer is the test's way to reach the fake
    // afterwards. It does not own it.
    engine::FakeGalleryPicker* picker = fake.get();
    engine::GalleryPicker::Install(std::move(fake));
    picker->PickImage(engine::GalleryPicker::Request{}, [](const std::string&) {});
    // What the browser does with the back key: it closes.
    auto closes = engine::EventSystem::backKeyPressed.Subscribe([picker] { picker->Cancel(); });
    // The browser is closed during this very press, so the menu must not count the press just
    // because nothing is open once it is over.
    engine::EventSystem::BackKey();
    EXPECT_FALSE(engine::GalleryPicker::Current().isOpen());
    EXPECT_EQ(menu().exitCount, 0);
    EXPECT_TRUE(engine::Toast::history().empty());
}

TEST_F(MenuTest, ASecondBackPressAfterThreeSecondsCountsAsAFirst) {
    engine::EventSystem::BackKey();
    // Just past the window: the count has gone back to 0 by itself, so the next press makes it 1
    // rather than completing a pair.
    StepSeconds(3.1);
    EXPECT_EQ(menu().exitCount, 0);
    engine::EventSystem::BackKey();
    EXPECT_EQ(menu().exitCount, 1);
    EXPECT_FALSE(menu().tryMoreAppsShown());
    EXPECT_EQ(engine::Toast::history().size(), 2u);
    // The hidden popup takes no taps.
    EXPECT_FALSE(Press("TryMoreAppsPopUp/Panel/Exit"));
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(MenuTest, TheMenuCoinsFollowTheBalance) {
    auto* amount = Find("TopBar/ProfileSlot/ProfileBadge/Coins")->GetComponent<engine::Text>();
    EXPECT_EQ(amount->text, "$ 10 K");
    CoinBalance::Add(1500);
    // No step runs after the Add, so the text has to change within that call: 10,000 + 1500 =
    // 11,500, shown as 11.5 K.
    EXPECT_EQ(amount->text, "$ 11.5 K");
    // The default connectivity check answers: the free-coins video is offered.
    EXPECT_TRUE(Shown("BottomBar/FreeCoins"));
}

TEST_F(MenuTest, TheCoinBurstShowsForTwoSeconds) {
    menu().ShowCoinExplosion();
    EXPECT_TRUE(Shown("CoinExplosion"));
    // The two checks close in on the end from both sides: still shown at 1.9 s, gone at 1.9 + 0.2
    // = 2.1 s.
    StepSeconds(1.9);
    EXPECT_TRUE(Shown("CoinExplosion"));
    StepSeconds(0.2);
    EXPECT_FALSE(Shown("CoinExplosion"));
}

// Has no SetUp of its own, so the menu is not open yet when a test begins; what the menu reads as
// it starts can be stored first.
class QuickStartTest : public MenuFixture {};

TEST_F(QuickStartTest, TheCommandLineTableStartsThroughTheCoinCheck) {
    struct Case {
        int coins, boot, expectedBoot;
        bool starts;
    };
    // A boot of 0 leaves the choice to the menu: 10,000 coins give 1000. With 50 coins the chosen
    // boot is 100, more than the balance, and the table still starts; only an empty balance is
    // refused there. A boot that is given must be covered, so 20,000 against 10,000 coins is
    // refused while 700 is played as it stands.
    for (Case c : {Case{0, 0, 0, false}, Case{50, 0, 100, true}, Case{10000, 0, 1000, true},
                   Case{10000, 20000, 0, false}, Case{10000, 700, 700, true}}) {
        CoinBalance::Set(c.coins);
        // Cleared so that the boot checked below must come from this start and not from the case
        // before.
        BoardManager::betCoins = 0;
        MenuBehavior::pendingQuickStart = MenuBehavior::QuickStart{GameMode::NoKnock, 2, c.boot};
        Open(MainMenuScene::kName);
        StepSeconds(2);
        // The request is used up whether or not the table starts; left pending, a refused one
        // would be tried again the next time the menu opens.
        EXPECT_FALSE(MenuBehavior::pendingQuickStart) << c.coins;
        EXPECT_EQ(Shown("Notice"), !c.starts) << c.coins;
        EXPECT_EQ(scene(), c.starts ? GameScene::kName : MainMenuScene::kName) << c.coins;
        if (c.starts) {
            EXPECT_EQ(BoardManager::betCoins, c.expectedBoot);
            EXPECT_EQ(BoardManager::mode, GameMode::NoKnock);
            EXPECT_EQ(Dealer::noOfPlayer, 2);
        }
    }
}

TEST_F(QuickStartTest, WithNoLanguageStoredTheTableWaitsForTheChoice) {
    UserPrefs::Language("");
    // The default request stands for Knock with three players, as the checks at the end show.
    MenuBehavior::pendingQuickStart = MenuBehavior::QuickStart{};
    Open(MainMenuScene::kName);
    // Longer than the 2 s that are enough once a language is chosen, so the table is held back and
    // not merely slow.
    StepSeconds(5);
    EXPECT_EQ(scene(), MainMenuScene::kName);
    // The request must outlast the wait, since the start after the choice is made from it, with
    // the menu still open.
    EXPECT_TRUE(MenuBehavior::pendingQuickStart);
    UserPrefs::Language("Gujarati");
    StepSeconds(2);
    EXPECT_EQ(scene(), GameScene::kName);
    EXPECT_EQ(BoardManager::mode, GameMode::Knock);
    EXPECT_EQ(Dealer::noOfPlayer, 3);
}

TEST_F(MenuTest, TheBackKeyClosesTheTopmostDialogAndOnlyThenLeadsToTheExit) {
    struct Case {
        const char* opener;  // a button below the canvas, or "" for the exit popup
        const char* name;
    };
    const Case cases[] = {
        {"TopBar/Rules", "rules"},
        {"TopBar/Settings", "settings"},
        {"TopBar/ProfileSlot/ProfileBadge", "profile"},
        {"TopBar/Themes", "shop"},
        {"RewardsButtons/WheelButton", "wheel"},
        {"RewardsButtons/ChestSlot/ChestButton", "chest"},
        {"RewardsButtons/QuestsButton", "quests"},
        {"RewardsButtons/AchievementsButton", "awards"},
        {"BottomBar/CustomTable", "custom table"},
        {"", "exit popup"},
    };
    // All cases run in one opening of the menu, so a dialog that failed to close would also spoil
    // the cases after it.
    for (const Case& c : cases) {
        if (*c.opener)
            ASSERT_TRUE(Press(c.opener)) << c.name;
        else
            menu().OnClick(10);
        // The steps let the dialog start and take the keys; a back key sent earlier could still
        // reach the menu.
        Step(2);
        ASSERT_TRUE(engine::KeyCapture::Any()) << c.name << " is not up";
        engine::EventSystem::BackKey();
        Step(2);
        EXPECT_FALSE(engine::KeyCapture::Any()) << c.name << " is still up";
        EXPECT_FALSE(menu().tryMoreAppsShown()) << c.name;
        // A count of 0 and an empty toast history show that the dialog used up the press and the
        // menu never saw it as a first step to the exit.
        EXPECT_EQ(menu().exitCount, 0) << c.name;
        EXPECT_TRUE(engine::Toast::history().empty()) << c.name;
    }
    // Dialogs over dialogs close one at a time, the last opened first.
    ASSERT_TRUE(Press("TopBar/ProfileSlot/ProfileBadge"));
    ASSERT_TRUE(Press("ProfilePanel/Panel/StatisticsButton"));
    Step();
    // From here the back key is pressed three times with no step between: each press must close
    // its layer at once, statistics and then profile, so that the third finds nothing open.
    engine::EventSystem::BackKey();
    EXPECT_FALSE(Shown("ProfilePanel/Panel/Statistics"));
    EXPECT_TRUE(Shown("ProfilePanel"));
    engine::EventSystem::BackKey();
    EXPECT_FALSE(Shown("ProfilePanel"));
    // With nothing open the back key is the menu's again.
    engine::EventSystem::BackKey();
    EXPECT_EQ(menu().exitCount, 1);
    EXPECT_EQ(engine::Toast::current(), kExitToast);
}

TEST_F(MenuTest, TheBackKeyClosesAnOpenModePanelAndTheRowGoesHome) {
    for (std::string mode : {"Knock", "NoKnock"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(Press("MenuArea/menuContent/" + mode + "Button"));
        // The panel has to be open and the row at rest first, so the key is tested on a settled
        // panel and not in the middle of a slide.
        StepSeconds(0.6);
        ASSERT_TRUE(Shown("MenuArea/menuContent/" + mode + "Option"));
        engine::EventSystem::BackKey();
        StepSeconds(0.7);
        EXPECT_FALSE(Shown("MenuArea/menuContent/" + mode + "Option"));
        EXPECT_FLOAT_EQ(menu().menuContent->transform().localPosition.x, 0);
        // Closing a panel uses up the press, so it must not count towards the exit either.
        EXPECT_EQ(menu().exitCount, 0);
        EXPECT_TRUE(engine::Toast::history().empty());
    }
}

TEST_F(QuickStartTest, AtFirstLaunchTheBackKeyOpensNothingUnderTheLanguageChooser) {
    UserPrefs::Language("");
    Open(MainMenuScene::kName);
    ASSERT_TRUE(Shown("LanguageChooser"));
    // Three presses in a row are more than the two that lead to the exit on an open menu, so a
    // press leaking past the chooser would show in the count, the toasts or the popup.
    for (int i = 0; i < 3; ++i)
        engine::EventSystem::BackKey();
    Step(2);
    EXPECT_TRUE(Shown("LanguageChooser"));
    EXPECT_FALSE(MenuBehavior::instance->tryMoreAppsShown());
    EXPECT_EQ(MenuBehavior::instance->exitCount, 0);
    EXPECT_TRUE(engine::Toast::history().empty());
}

TEST_F(MenuTest, TheQuickStartsShowTheStakeTheyPlayForAndFollowTheBalance) {
    // What is drawn inside a start's button, below its label (the pieces of each font run in order,
    // spaces left out); "(not shown)" when the button is not.
    auto drawn = [this](const std::string& path) -> std::string {
        engine::GameObject* button = Find("MenuArea/menuContent/" + path);
        if (!button || !button->activeInHierarchy())
            return "(not shown)";
        testsupport::DrawListProbe::Rect low = testsupport::DrawListProbe::ScreenRect(button);
        // Moves the top of the button's box down to the bottom edge of its label, so only text
        // drawn below the label is collected. Screen y grows downwards here.
        low.y0 = testsupport::DrawListProbe::ScreenRect(button->FindChild("Text")).y1;
        std::string text;
        // A piece's box is its font's line, taller than its ink: its centre says where it is.
        for (const engine::DrawCommand& c : testsupport::DrawListProbe::Build().commands)
            if (c.type == engine::DrawCommand::Type::Text && c.cx >= low.x0 && c.cx <= low.x1 &&
                c.cy >= low.y0 && c.cy <= low.y1)
                text += c.text;
        // The line may be drawn in several pieces when its word and its amount use different
        // fonts, so spaces are dropped here and in the expected text alike: both sides read like
        // Boot$2K.
        return NoSpaces(text);
    };
    struct Case {
        int coins;
        const char* language;
        std::string line;
    };
    // The amounts follow the boot steps: 20,000 coins give 2000, shown as 2 K, and 25,000 give
    // 2500, shown as 2.5 K, while a boot of 1000 is written out. 800 coins give the lowest boot,
    // 100.
    for (const Case& c : {Case{10000, "English", "Boot $ 1000"}, Case{20000, "English", "Boot $ 2 K"},
                          Case{600000, "English", "Boot $ 30 K"}, Case{800, "English", "Boot $ 100"},
                          Case{25000, "Hindi", "बूट $ 2.5 K"}, Case{25000, "Gujarati", "બૂટ $ 2.5 K"}}) {
        UserPrefs::Language(c.language);
        // The language is changed while the menu is open, so the localization is told by hand
        // before any text is read.
        LocalizationManager::instance->OnFontsChanged();
        for (int mode : {1, 2}) {
            const std::string panel = mode == 1 ? "KnockOption/" : "NoKnockOption/";
            // Mode 1 opens its panel on a menu with both closed; mode 2 then takes over from it,
            // which closes the Knock panel without a click of its own.
            menu().OnModeButtonClick(mode);
            StepSeconds(0.6);
            // The balance changes while the panel is open: its buttons follow it.
            CoinBalance::Set(c.coins);
            // One step lets the buttons take up the new balance before the draw list is read.
            Step();
            for (const char* start : {"TwoPlayers", "ThreePlayers"})
                EXPECT_EQ(drawn(panel + start), NoSpaces(c.line)) << panel << start << " with " << c.coins;
        }
        // A second click on the open NoKnock panel closes it, and the wait covers its animation
        // and the slide home, so the next case begins with both panels closed.
        menu().OnModeButtonClick(2);
        StepSeconds(0.8);
    }
}
