#include "game/scenes/MainMenuScene.h"

#include "art/BackgroundPainter.h"
#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/StringTable.h"
#include "game/looks/ThemeManager.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/AdsTemplate.h"
#include "game/scenes/LanguageChooserTemplate.h"
#include "game/scenes/MenuPanels.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/OutreachTemplate.h"
#include "game/scenes/ProfilePanelTemplate.h"
#include "game/scenes/RewardsMenuTemplate.h"
#include "game/scenes/SceneControllerTemplate.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/ShopPanelTemplate.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/HouseAdDoors.h"
#include "game/shell/MenuBehavior.h"
#include "game/shell/QuickStartStake.h"
#include "game/shell/SceneController.h"
#include "game/shell/Settings.h"

using engine::GameObject;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// The mode row: each mode button is followed by its panel, and a shown panel pushes the next mode
// button along the row. MenuBehavior slides the row so that the open panel and its button are on
// screen (x -105 for Knock, -675 for NoKnock); at rest both buttons are.
constexpr float kModeButtonWidth = 380, kModePanelWidth = 680, kRowSpacing = 20, kRowHeight = 400;
// The row's left edge, from its position.
constexpr float kRowLeft = -350;

// The static is filled on the first call and kept until the program ends, so building the menu
// again reuses the same clips.
const std::vector<engine::SoundClip>& Sounds() {
    static const std::vector<engine::SoundClip> clips = SoundManager::DefaultClips();
    return clips;
}

// Runs one of MenuBehavior's int handlers, chosen by member pointer, so that mode buttons, quick
// starts and Exit share one null test. With the Ref empty, the press is ignored.
void Call(const Ref<MenuBehavior>& menu, void (MenuBehavior::*op)(int), int choice) {
    if (menu)
        (menu.get()->*op)(choice);
}

GameObject* ModeButton(const char* name, GameObject* row, int colour, const char* titleKey,
                       const char* hintKey, Ref<MenuBehavior> menu, int choice) {
    // The row's layout group decides where the button stands, so only its size matters here: 380 x
    // 380.
    GameObject* object = SceneParts::Place(name, row, {0, 0, 0}, {kModeButtonWidth, kRowHeight - 20});
    object->AddComponent<engine::Image>()->sprite =
        Sprite{"button", colour, kModeButtonWidth, kRowHeight - 20};
    auto* cards = SceneParts::Place("Cards", object, {0, 60, 0}, {170, 170})->AddComponent<engine::Image>();
    cards->sprite = Sprite{"icon", art::IconPainter::kCards, 170, 170};
    // The picture takes no part in hit tests, so a tap on it lands on the button's own face.
    cards->raycastTarget = false;
    engine::Text* title = MenuParts::Text("Title", object, {0, -55, 0}, {320, 64}, 44, titleKey);
    title->bold = true;
    // Inside the face of the button, clear of its rounded lower edge.
    MenuParts::Text("Hint", object, {0, -110, 0}, {290, 40}, 20, hintKey);
    auto* button = object->AddComponent<engine::Button>();
    MenuParts::OnClick(button, [menu, choice] { Call(menu, &MenuBehavior::OnModeButtonClick, choice); });
    return object;
}

// A mode's panel: its two quick starts (2 and 3 players), and a close button.
GameObject* ModePanel(const char* name, GameObject* row, const char* titleKey, Ref<MenuBehavior> menu,
                      int modeChoice, int twoPlayers) {
    GameObject* panel = MenuParts::Panel(name, row, {0, 0, 0}, {kModePanelWidth, kRowHeight - 20},
                                         art::UiPainter::kPanelNavy, titleKey);
    auto* animator = panel->AddComponent<engine::Animator>();
    animator->AddState("Open", 0.15f).Scale({1, 1, 1}).Alpha(1);
    animator->AddState("Close", 0.075f).Scale({0.9f, 0.9f, 1}).Alpha(0);
    animator->defaultState = "Open";
    engine::Button* close =
        MenuParts::IconButton("Close", panel, {kModePanelWidth / 2 - 40, (kRowHeight - 20) / 2 - 40, 0}, 56,
                              art::IconPainter::kClose, art::UiPainter::kButtonRed);
    MenuParts::OnClick(close,
                       [menu, modeChoice] { Call(menu, &MenuBehavior::OnModeButtonClick, modeChoice); });
    // The back key closes an open panel as its X does, like every dialog of the menu; once it is
    // closing, the key is the menu's again.
    Ref<engine::Animator> opened = animator;
    SceneParts::BackKeyPresses(panel, close, [opened] { return opened && opened->currentState() == "Open"; });
    const struct {
        const char* name;
        const char* key;
        int choice;
        float x;
    } starts[2] = {{"TwoPlayers", "menu_two_players", twoPlayers, -160},
                   {"ThreePlayers", "menu_three_players", twoPlayers + 1, 160}};
    for (const auto& s : starts) {
        engine::Button* button = MenuParts::TextButton(s.name, panel, {s.x, -30, 0}, {280, 200},
                                                       art::UiPainter::kButtonGold, s.key, 34);
        auto* people = SceneParts::Place("Players", button->gameObject(), {0, 56, 0}, {60, 60})
                           ->AddComponent<engine::Image>();
        people->sprite = Sprite{"icon", art::IconPainter::kUser, 60, 60};
        people->raycastTarget = false;
        button->gameObject()->FindChild("Text")->transform().localPosition = {0, -6, 0};
        button->gameObject()->FindChild("Text")->transform().SetSize({250, 52});
        // The stake it plays for, following the balance.
        engine::Text* stake = MenuParts::Text("Stake", button->gameObject(), {0, -56, 0}, {240, 42}, 24, "");
        stake->bold = true;
        stake->gameObject()->AddComponent<QuickStartStake>();
        const int choice = s.choice;
        MenuParts::OnClick(button, [menu, choice] { Call(menu, &MenuBehavior::OnClick, choice); });
    }
    return panel;
}

// The panel below the canvas by name, looked up when a button is pressed: the panels are made
// after the bar, so they draw over it.
GameObject* Find(const Ref<GameObject>& canvas, const char* name) {
    // Callers need a single null test, whether it is the canvas or the panel that is absent.
    return canvas ? canvas->FindChild(name) : nullptr;
}

// sound must not be null, since its sprites and image are set without a test. The bar is 100 high
// around y 310, so it reaches the top edge of the 720 high canvas.
void TopBar(GameObject* canvas, SoundManager* sound, UserProfileManager* profile) {
    Ref<GameObject> canvasRef = canvas;
    GameObject* bar = SceneParts::Place("TopBar", canvas, {0, 310, 0}, {1280, 100});
    // The player's picture, name and coins; a tap opens the profile.
    BuildProfileBadge(SceneParts::Place("ProfileSlot", bar, {-420, 0, 0}, {400, 100}), profile);

    engine::Button* soundButton = MenuParts::IconButton(
        "Sound", bar, {420, 0, 0}, 70, art::IconPainter::kSoundOn, art::UiPainter::kButtonBlue);
    // Index 0 is the muted picture and index 1 the sounding one; swapping them would make the
    // button show the opposite state.
    sound->volumeSprite[0] = Sprite{"icon", art::IconPainter::kSoundOff, 42, 42};
    sound->volumeSprite[1] = Sprite{"icon", art::IconPainter::kSoundOn, 42, 42};
    // The manager gets the button's own icon to redraw. This relies on IconButton naming that
    // child "Icon", as the lookup is not tested.
    sound->volumeImage = soundButton->gameObject()->FindChild("Icon")->GetComponent<engine::Image>();
    Ref<SoundManager> soundRef = sound;
    MenuParts::OnClick(soundButton, [soundRef] {
        if (soundRef)
            soundRef->changeStatus();
    });
    MenuParts::OnClick(MenuParts::IconButton("Rules", bar, {505, 0, 0}, 70, art::IconPainter::kHelp,
                                             art::UiPainter::kButtonBlue),
                       [canvasRef] {
                           if (GameObject* rules = Find(canvasRef, "HowToPlay"))
                               rules->SetActive(true);
                       });
    MenuParts::OnClick(MenuParts::IconButton("Settings", bar, {590, 0, 0}, 70, art::IconPainter::kSettings,
                                             art::UiPainter::kButtonBlue),
                       [canvasRef] {
                           // The settings open through their component's TogglePanel, where the
                           // rules page is simply set active. If the panel or its component is
                           // absent, the press does nothing.
                           if (GameObject* settings = Find(canvasRef, "SettingsPanel"))
                               if (auto* panel = settings->GetComponent<Settings>())
                                   panel->TogglePanel(true);
                       });
}

// ---- The theme shop: a button in the top bar, left of the sound button, opens its panel. ----
void ShopButton(GameObject* bar, ThemeManager* shop) {
    // The button spans x 150 to 360, which leaves 25 before the sound button's left edge at 385.
    // Moving or widening either one has to keep that gap.
    engine::Button* button = MenuParts::TextButton("Themes", bar, {255, 0, 0}, {210, 70},
                                                   art::UiPainter::kButtonPurple, "themes", 28);
    auto* icon =
        SceneParts::Place("Icon", button->gameObject(), {-72, 0, 0}, {42, 42})->AddComponent<engine::Image>();
    icon->sprite = Sprite{"icon", art::IconPainter::kShop, 42, 42};
    icon->raycastTarget = false;
    GameObject* label = button->gameObject()->FindChild("Text");
    // The label shifts right to clear the icon: the icon covers x -93 to -51 and the label -41 to
    // 89, within the button's half width of 105.
    label->transform().localPosition = {24, 2, 0};
    label->transform().SetSize({130, 56});
    Ref<ThemeManager> shopRef = shop;
    MenuParts::OnClick(button, [shopRef] {
        if (shopRef)
            shopRef->ShowShop(true);
    });
}

// The shop's panel: a chosen background goes onto the menu at once, through the scene controller.
ThemeManager* ShopPanel(GameObject* canvas) {
    // The controller is looked up when a background is chosen, not captured, so the callback
    // follows whichever instance exists then.
    return BuildShopPanel(canvas, [] {
        if (SceneController::instance)
            SceneController::instance->ChangeBackground();
    });
}
// ---- end of the theme shop ----

}  // namespace

void MainMenuScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

void MainMenuScene::Build() {
    SceneControllerTemplate::Ensure();
    GameObject* root = engine::Canvas::CreateRoot("MenuRoot");
    GameObject* canvas = GameObject::Create("Canvas", root);
    canvas->transform().Stretch();

    GameObject* controllers = GameObject::Create("Controllers", canvas);
    controllers->AddComponent<LocalizationManager>()->dataDictionary = StringTable::Default();
    AdsTemplate::Controller(controllers);
    auto* sound = controllers->AddComponent<SoundManager>();
    sound->soundFiles = Sounds();
    auto* menu = controllers->AddComponent<MenuBehavior>();
    Ref<MenuBehavior> menuRef = menu;
    UserProfileManager* profile = BuildProfileControllers(controllers);
    OutreachTemplate::Notifications(controllers);

    GameObject* background = SceneParts::Place("Background", canvas, {0, 0, 0}, {0, 0});
    background->transform().Stretch();
    background->tag = SceneController::BackTag;
    auto* bg = background->AddComponent<engine::Image>();
    bg->sprite =
        Sprite{"background", UserPrefs::LookIndex(UserPrefs::Background(), art::BackgroundPainter::kCount),
               1280, 720};
    bg->raycastTarget = false;

    TopBar(canvas, sound, profile);
    engine::Text* title = MenuParts::Text("Title", canvas, {0, 222, 0}, {400, 70}, 60, "Tonk");
    title->bold = true;
    title->color = ScenePalette::kGold;

    // The mode row, slid sideways as a panel opens.
    GameObject* area = SceneParts::Place("MenuArea", canvas, {0, -20, 0}, {1280, kRowHeight});
    constexpr float kRowWidth = 2 * (kModeButtonWidth + kModePanelWidth + kRowSpacing);
    GameObject* content = SceneParts::Place("menuContent", area, {0, 0, 0}, {kRowWidth, kRowHeight});
    content->AddComponent<engine::CanvasGroup>();
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kRowSpacing;
    row->childAlignment = engine::Text::Alignment::MiddleLeft;
    row->paddingLeft = kRowWidth / 2 + kRowLeft;
    ModeButton("KnockButton", content, art::UiPainter::kButtonGreen, "Knock", "menu_knock_hint", menuRef, 1);
    menu->KnockOption = ModePanel("KnockOption", content, "Knock", menuRef, 1, 1);
    ModeButton("NoKnockButton", content, art::UiPainter::kButtonPurple, "mode_no_knock", "menu_no_knock_hint",
               menuRef, 2);
    menu->NoKnockOption = ModePanel("NoKnockOption", content, "mode_no_knock", menuRef, 2, 3);
    menu->menuContent = content;

    // The bottom row.
    GameObject* bottom = SceneParts::Place("BottomBar", canvas, {0, -305, 0}, {1280, 80});
    engine::Button* custom = MenuParts::TextButton("CustomTable", bottom, {-250, 0, 0}, {320, 72},
                                                   art::UiPainter::kButtonOrange, "menu_custom_table", 28);
    engine::Button* freeCoins = MenuParts::TextButton("FreeCoins", bottom, {100, 0, 0}, {300, 72},
                                                      art::UiPainter::kButtonGold, "menu_free_coins", 28);
    menu->freeCoins = freeCoins->gameObject();
    MenuParts::OnClick(freeCoins, [] { AdsTemplate::ShowVideo(2); });
    OutreachTemplate::ShareButton(bottom, {-540, 0, 0});
    MenuParts::OnClick(
        MenuParts::TextButton("Exit", bottom, {450, 0, 0}, {220, 72}, art::UiPainter::kButtonRed, "exit", 28),
        [menuRef] { Call(menuRef, &MenuBehavior::OnClick, 10); });

    // ---- The rewards: their buttons beside the title and their panels, under the menu's coin burst. ----
    BuildRewardsMenu(controllers, canvas, [menuRef] {
        if (menuRef)
            menuRef->ShowCoinExplosion();
    });

    // The panels, over everything above; the popup layer last.
    MenuPanels::Settings(canvas);
    GameObject* customTable = MenuPanels::CustomTable(canvas, menu);
    Ref<GameObject> customRef = customTable;
    MenuParts::OnClick(custom, [customRef] {
        if (customRef)
            customRef->SetActive(true);
    });
    MenuPanels::HowToPlay(canvas);
    menu->notice = MenuPanels::Notice(canvas);
    menu->CoinExplosion = MenuPanels::CoinExplosion(canvas);
    GameObject* moreApps = MenuPanels::TryMoreApps(canvas, menu);
    menu->TryMoreAppsPopUp = moreApps->GetComponent<engine::CanvasGroup>();
    OutreachTemplate::MoreGamesList(moreApps->FindChild("Panel")->FindChild("List"),
                                    menu->TryMoreAppsPopUp.get());
    // The theme shop, over the menu and its panels.
    ShopButton(canvas->FindChild("TopBar"), ShopPanel(canvas));
    BuildProfilePanel(canvas, profile);
    // Over everything while no language is stored.
    BuildLanguageChooser(canvas, profile);

    // A house ad's own button opens here what it names, as its button in the menu does.
    auto* doors = controllers->AddComponent<HouseAdDoors>();
    Ref<GameObject> canvasRef = canvas;
    auto press = [canvasRef](const char* path) -> std::function<void()> {
        return [canvasRef, path] {
            GameObject* object = Find(canvasRef, path);
            if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
                button->Press();
        };
    };
    doors->doors = {press("TopBar/Themes"), press("RewardsButtons/WheelButton"),
                    press("RewardsButtons/ChestSlot/ChestButton"), press("TopBar/Rules")};
}
