// The scene flow: the loading cover, the background on every scene, the table's in-game menu and
// quit confirmation, the score board's quit, the settings panel's sound switch and languages, and
// the rules page.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/media/Audio.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/settings/SoundManager.h"
#include "game/shell/GameSettings.h"
#include "game/shell/HowToPlay.h"
#include "game/shell/Settings.h"
#include "game/shell/WindowManager.h"
#include "game/table/BoardManager.h"
#include "tests/game/shell/MenuFixture.h"
#include "tests/support/DrawListProbe.h"

namespace {
constexpr const char* kLostBoot = "If You Leave Now You Will Lost Your <color=red>1000</color> Boot Chips !";
}

class SceneFlowTest : public MenuFixture {
  protected:
    engine::GameObject* Cover() { return SceneController::instance->loadingScreen.get(); }
    // From the menu to a table with a round under way.
    void PlayTable() {
        Open(MainMenuScene::kName);
        MenuBehavior::instance->OnClick(2);
        ASSERT_TRUE(StepUntil([] { return BoardManager::instance && BoardManager::round > 0; }, 15 * 20));
    }
    GameSettings& gameMenu() { return *Find("GameMenu")->GetComponent<GameSettings>(); }
};

TEST_F(SceneFlowTest, TheLoadingCoverStaysUpForOneAndAHalfSeconds) {
    UserPrefs::Background(2);
    Open(MainMenuScene::kName);
    EXPECT_FALSE(Cover()->activeSelf());
    // The program's run settings.
    EXPECT_EQ(engine::Application::targetFrameRate, 15);
    EXPECT_TRUE(engine::Application::screenNeverSleeps);
    EXPECT_FALSE(engine::Application::multiTouchEnabled);

    SceneController::instance->LoadScene(GameScene::kName);
    EXPECT_TRUE(Cover()->activeSelf());
    // A second load asked for meanwhile is not made.
    SceneController::instance->LoadScene(MainMenuScene::kName);
    StepSeconds(1.4);
    EXPECT_EQ(scene(), MainMenuScene::kName);
    EXPECT_TRUE(Cover()->activeSelf());
    StepSeconds(0.2);
    EXPECT_EQ(scene(), GameScene::kName);
    Step(2);
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_FALSE(SceneController::instance->isLoading);
    // The controller came through the load, and put the stored background on the new scene.
    EXPECT_EQ(Find("Background")->GetComponent<engine::Image>()->sprite.index, 2);
    EXPECT_EQ(Cover()->GetComponent<engine::Image>()->sprite.index, 2);
}

TEST_F(SceneFlowTest, ABackgroundOutsideTheListIsLoggedAndLeftAlone) {
    Open(MainMenuScene::kName);
    UserPrefs::Background(9);
    SceneController::instance->ChangeBackground();
    EXPECT_EQ(LogCount("Exception :"), 1);
    EXPECT_EQ(Find("Background")->GetComponent<engine::Image>()->sprite.index, 0);
}

TEST_F(SceneFlowTest, TheQuitWarningNamesTheBootOnceARoundHasStarted) {
    EXPECT_EQ(GameSettings::WarningText(1, 1000), kLostBoot);
    EXPECT_EQ(GameSettings::WarningText(0, 1000), "Are You Sure You Want To Quit!");
    UserPrefs::Language("Hindi");
    EXPECT_EQ(GameSettings::WarningText(3, 1000),
              "अगर आप अभी छोड़ते हैं तो आपके <color=red>1000</color> बूट चिप्स चले जाएँगे!");
    // Once the round has been settled nothing is lost by leaving.
    UserPrefs::Language("English");
    EXPECT_EQ(GameSettings::WarningText(3, 1000, /*roundOver=*/true), "Are You Sure You Want To Quit!");
}

TEST_F(SceneFlowTest, AfterTheRoundHasEndedTheQuitQuestionWarnsOfNothing) {
    PlayTable();
    BoardManager::instance->gameState = Enums::GameState::Tonk;
    ASSERT_TRUE(Press("GameMenu/SlideMenu/Quit"));
    EXPECT_EQ(gameMenu().warningText->text, "Are You Sure You Want To Quit!");
}

TEST_F(SceneFlowTest, NoOnTheQuitPanelLetsTheGameGoOn) {
    PlayTable();
    ASSERT_EQ(BoardManager::betCoins, 1000);
    engine::EventSystem::BackKey();
    EXPECT_TRUE(Shown("GameMenu/Exit"));
    EXPECT_EQ(gameMenu().warningText->text, kLostBoot);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Game time stands still: the round does not move.
    double before = engine::Time::time();
    StepSeconds(2);
    EXPECT_EQ(engine::Time::time(), before);
    // Its No goes on with the game; so does a second press of the back key, as on every dialog.
    ASSERT_TRUE(Press("GameMenu/Exit/Panel/No"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Shown("GameMenu/Exit"));
    StepSeconds(1);
    EXPECT_GT(engine::Time::time(), before);
    EXPECT_EQ(scene(), GameScene::kName);
    engine::EventSystem::BackKey();
    EXPECT_TRUE(Shown("GameMenu/Exit"));
    engine::EventSystem::BackKey();
    EXPECT_FALSE(Shown("GameMenu/Exit"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(scene(), GameScene::kName);
}

TEST_F(SceneFlowTest, YesOnTheQuitPanelGoesBackToTheMenuAndTheBootStaysLost) {
    PlayTable();
    int coins = CoinBalance::Coins();
    EXPECT_EQ(coins, 9000);
    ASSERT_TRUE(Press("GameMenu/SlideMenu/Quit"));
    EXPECT_TRUE(Shown("GameMenu/Exit"));
    ASSERT_TRUE(Press("GameMenu/Exit/Panel/Yes"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(BoardManager::currentTurn, 0);
    EXPECT_EQ(BoardManager::betCoins, 0);
    StepSeconds(1.7);
    EXPECT_EQ(scene(), MainMenuScene::kName);
    EXPECT_EQ(CoinBalance::Coins(), coins);
}

TEST_F(SceneFlowTest, TheSlideInMenuComesOutAndANewTableStartsWithItClosed) {
    PlayTable();
    EXPECT_FALSE(Shown("GameMenu/Overlay"));
    auto* icon = gameMenu().settinButtonImage.get();
    EXPECT_EQ(icon->sprite, gameMenu().slideOutImg);
    ASSERT_TRUE(Press("GameMenu/MenuButton"));
    EXPECT_TRUE(GameSettings::slideIn);
    EXPECT_TRUE(Shown("GameMenu/Overlay"));
    EXPECT_EQ(icon->sprite, gameMenu().slideInImg);
    StepSeconds(0.5);
    EXPECT_LT(Find("GameMenu/SlideMenu")->transform().localPosition.x, -400);
    EXPECT_GT(Find("GameMenu/SlideMenu")->transform().localPosition.x, -640);

    // A tap on the overlay (or the button) puts it back.
    ASSERT_TRUE(Press("GameMenu/Overlay"));
    EXPECT_FALSE(GameSettings::slideIn);
    EXPECT_EQ(icon->sprite, gameMenu().slideOutImg);

    // Left out, the menu does not come out again on the next table: it starts closed.
    ASSERT_TRUE(Press("GameMenu/MenuButton"));
    engine::SceneManager::LoadScene(GameScene::kName);
    Step(2);
    EXPECT_FALSE(GameSettings::slideIn);
    EXPECT_EQ(gameMenu().settinButtonImage->sprite, gameMenu().slideOutImg);
    EXPECT_FALSE(Shown("GameMenu/Overlay"));
    StepSeconds(0.5);
    EXPECT_LT(Find("GameMenu/SlideMenu")->transform().localPosition.x, -640);
}

TEST_F(SceneFlowTest, OnTheScoreBoardTheBackKeyOpensOnlyItsOwnConfirmation) {
    PlayTable();
    Find("ScoreBoard/Panel")->SetActive(true);
    Step();
    auto* window = Find("ScoreBoard/Panel/QuitCanvas")->GetComponent<WindowManager>();
    EXPECT_FALSE(window->shown());
    engine::EventSystem::BackKey();
    EXPECT_TRUE(window->shown());
    EXPECT_FALSE(Shown("GameMenu/Exit"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(Press("ScoreBoard/Panel/QuitCanvas/Panel/No"));
    EXPECT_FALSE(window->shown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    engine::EventSystem::BackKey();
    ASSERT_TRUE(Press("ScoreBoard/Panel/QuitCanvas/Panel/Yes"));
    StepSeconds(1.7);
    EXPECT_EQ(scene(), MainMenuScene::kName);
}

TEST_F(SceneFlowTest, TheSoundSwitchIsStoredAndObeyed) {
    UserPrefs::Sound(0);
    Open(MainMenuScene::kName);
    EXPECT_FALSE(SoundManager::soundStatus);
    engine::Audio::ClearPlayed();
    SoundManager::instance->Play(Enums::Sound::Ding);
    EXPECT_TRUE(engine::Audio::played().empty());

    // The menu's sound button turns it on: stored, its icon shows it, and sounds play.
    ASSERT_TRUE(Press("TopBar/Sound"));
    EXPECT_EQ(UserPrefs::Sound(), 1);
    EXPECT_TRUE(SoundManager::soundStatus);
    EXPECT_EQ(SoundManager::instance->volumeImage->sprite, SoundManager::instance->volumeSprite[1]);
    SoundManager::instance->Play(Enums::Sound::Ding);
    EXPECT_EQ(engine::Audio::played().size(), 1u);

    // The settings panel's toggle shows the switch and turns it off again.
    auto* settings = Find("SettingsPanel")->GetComponent<Settings>();
    settings->TogglePanel(true);
    EXPECT_TRUE(settings->audioToggle->isOn());
    ASSERT_TRUE(settings->audioToggle->Press());
    EXPECT_EQ(UserPrefs::Sound(), 0);
    EXPECT_FALSE(SoundManager::soundStatus);
    EXPECT_EQ(SoundManager::instance->volumeImage->sprite, SoundManager::instance->volumeSprite[0]);
    // Any stored value but 0 reads as on, and is stored back as 1.
    UserPrefs::Sound(5);
    settings->setupAudio();
    EXPECT_EQ(UserPrefs::Sound(), 1);
    EXPECT_TRUE(settings->audioToggle->isOn());
    // While the panel is open the top bar's sound button turns the switch: the toggle follows it.
    ASSERT_TRUE(Press("TopBar/Sound"));
    EXPECT_FALSE(SoundManager::soundStatus);
    EXPECT_FALSE(settings->audioToggle->isOn());
    ASSERT_TRUE(Press("TopBar/Sound"));
    EXPECT_TRUE(settings->audioToggle->isOn());
    EXPECT_EQ(UserPrefs::Sound(), 1);
}

TEST_F(SceneFlowTest, ChoosingHindiStoresItReloadsTheMenuAndDisablesItsButton) {
    Open(MainMenuScene::kName);
    auto buttons = [this] { return Find("SettingsPanel")->GetComponent<Settings>()->languageBtn; };
    EXPECT_FALSE(buttons()[0]->interactable);
    EXPECT_TRUE(buttons()[1]->interactable);
    engine::GameObject* oldMenu = MenuBehavior::instance->gameObject();
    ASSERT_TRUE(Press("SettingsPanel/Hindi"));
    EXPECT_EQ(UserPrefs::Language(), "Hindi");
    EXPECT_FALSE(buttons()[1]->interactable);
    EXPECT_TRUE(buttons()[0]->interactable);
    StepSeconds(1.7);
    ASSERT_TRUE(MenuBehavior::instance);
    EXPECT_NE(MenuBehavior::instance->gameObject(), oldMenu);
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_FALSE(buttons()[1]->interactable);
    EXPECT_TRUE(buttons()[0]->interactable);
    EXPECT_TRUE(buttons()[2]->interactable);
    // Hindi's button shows that it is the one chosen: a check mark, and pressed in.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(buttons()[i]->gameObject()->FindChild("Check")->activeSelf(), i == 1) << i;
    // The new menu reads in Hindi, in the Devanagari font, 12 points larger.
    auto* title = Find("Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "टोंक");
    EXPECT_EQ(title->font, "devanagari");
    EXPECT_EQ(title->fontSize, 72);
    // No language stored: all three can be pressed.
    UserPrefs::Language("");
    Find("SettingsPanel")->GetComponent<Settings>()->setLangButtons();
    for (auto& b : buttons())
        EXPECT_TRUE(b->interactable);
}

TEST_F(SceneFlowTest, TheRulesPageIsInTheStoredLanguage) {
    struct Case {
        const char* language;
        int page;
    };
    for (Case c :
         {Case{"", 0}, Case{"English", 0}, Case{"Hindi", 1}, Case{"Gujarati", 2}, Case{"Klingon", 0}}) {
        UserPrefs::Language(c.language);
        Open(MainMenuScene::kName);
        ASSERT_TRUE(Press("TopBar/Rules"));
        auto* rules = Find("HowToPlay")->GetComponent<HowToPlay>();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rules->texts[i]->activeSelf(), i == c.page) << c.language << " page " << i;
        EXPECT_FALSE(rules->texts[c.page]->GetComponent<engine::Text>()->text.empty());
        ASSERT_TRUE(Press("HowToPlay/Panel/Close"));
        EXPECT_FALSE(Shown("HowToPlay"));
    }
}

// At first launch no language is stored, so the menu's texts have nothing to be looked up in: the
// chooser shows over the background alone, every text of the menu under its solid picture.
TEST_F(SceneFlowTest, AtFirstLaunchTheChooserHidesTheMenuBehindIt) {
    UserPrefs::Language("");
    Open(MainMenuScene::kName);
    ASSERT_TRUE(Shown("LanguageChooser"));
    using testsupport::DrawListProbe;
    engine::DrawList list = DrawListProbe::Build();
    // The chooser's own picture of the background, the last one drawn over the whole screen.
    int cover = -1;
    DrawListProbe::Rect screen = DrawListProbe::ScreenRect(Find("LanguageChooser"));
    for (size_t i = 0; i < list.commands.size(); ++i)
        if (list.commands[i].type == engine::DrawCommand::Type::Sprite &&
            DrawListProbe::RectOf(list.commands[i]).Contains(screen) &&
            screen.Contains(DrawListProbe::RectOf(list.commands[i])))
            cover = static_cast<int>(i);
    ASSERT_GE(cover, 0);
    EXPECT_EQ(list.commands[static_cast<size_t>(cover)].color & 0xffu, 0xffu);  // solid
    int texts = 0;
    for (int i = 0; i < cover; ++i)
        if (list.commands[static_cast<size_t>(i)].type == engine::DrawCommand::Type::Text)
            ++texts;
    EXPECT_GT(texts, 10);  // the menu is built, behind it
    for (size_t i = static_cast<size_t>(cover) + 1; i < list.commands.size(); ++i)
        EXPECT_NE(list.commands[i].text, "No string Found");
    // Once a language is chosen, the menu shows.
    ASSERT_TRUE(Press("LanguageChooser/Panel/English"));
    EXPECT_FALSE(Shown("LanguageChooser"));
}
