/*
 * Builds the menu's panels under a given parent. Each builder makes the objects, hands the
 * controls to the component that runs the panel, and returns the object by which the caller shows
 * or finds it. The ways of showing differ: Notice, CustomTable, HowToPlay and CoinExplosion start
 * inactive and are activated, Settings slides in from beyond the right edge, and TryMoreApps stays
 * active and goes by its group's alpha. Clicks reach the components through Refs that are tested
 * first.
 */
#include "game/scenes/MenuPanels.h"

#include <string>

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/core/Application.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextHeightFitter.h"
#include "engine/ui/ToggleGroup.h"
#include "game/looks/StringTable.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"
#include "game/shell/CustomeTable.h"
#include "game/shell/HowToPlay.h"
#include "game/shell/MenuBehavior.h"
#include "game/shell/Settings.h"

using engine::GameObject;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kRulesKey = "how_to_play_rules";

// A close button in the panel's top-right corner.
engine::Button* CloseButton(GameObject* panel) {
    // Places are counted from the panel's centre, so the panel must have its size already. For the
    // 760 x 620 panel the button's centre is at (340, 270), and its 56-wide face ends 12 short of
    // the top and right edges.
    Vec2 size = panel->transform().size();
    return MenuParts::IconButton("Close", panel, {size.x / 2 - 40, size.y / 2 - 40, 0}, 56,
                                 art::IconPainter::kClose, art::UiPainter::kButtonRed);
}

// A button that hides target.
void HideOnClick(engine::Button* button, GameObject* target) {
    // Closing only deactivates the target, so the panel is built once and the same objects are
    // shown again by SetActive(true).
    Ref<GameObject> ref = target;
    MenuParts::OnClick(button, [ref] {
        if (ref)
            ref->SetActive(false);
    });
    // The back key closes it too.
    SceneParts::BackKeyPresses(target, button);
}

// The row of the string table for key, or null.
const LocalizationData* Row(const char* key) {
    // The first row with the key wins. The pointer leads into the table itself, so it is good only
    // while that table lives; HowToPlay copies the texts out at once.
    for (const LocalizationData& row : StringTable::Default())
        if (row.Key == key)
            return &row;
    return nullptr;
}

// The check mark at the right end of a choice's face, shown while it is the one chosen.
void ChosenMark(GameObject* button, Vec2 size) {
    // On a face 160 wide the mark's centre is at x 63, so it covers 52 to 74 and ends 6 short of
    // the edge. The mark is not returned, and Settings is given only the button, so code that
    // shows it has to find it under the button.
    auto* check =
        SceneParts::Place("Check", button, {size.x / 2 - 17, 2, 0}, {22, 22})->AddComponent<engine::Image>();
    check->sprite = Sprite{"icon", art::IconPainter::kCheck, 22, 22};
    check->raycastTarget = false;
    // Hidden at first, so no choice looks picked before the stored one is known.
    check->gameObject()->SetActive(false);
}

}  // namespace

GameObject* MenuPanels::Notice(GameObject* parent) {
    GameObject* root = MenuParts::Shade("Notice", parent);
    GameObject* panel =
        MenuParts::Panel("Panel", root, {0, 0, 0}, {600, 320}, art::UiPainter::kPanelNavy, "");
    MenuParts::Text("Message", panel, {0, 40, 0}, {520, 150}, 28, "notice_not_enough_coins");
    // The target is the shade and not the panel: hiding the panel alone would leave the shade over
    // the menu.
    HideOnClick(
        MenuParts::TextButton("Ok", panel, {0, -100, 0}, {200, 64}, art::UiPainter::kButtonGreen, "ok"),
        root);
    root->SetActive(false);
    return root;
}

// MainMenuScene reaches into the result by name, for "Panel" and then "List", and takes the
// CanvasGroup from the root, so these names and that component have to stay in step with it.
GameObject* MenuPanels::TryMoreApps(GameObject* parent, MenuBehavior* menu) {
    GameObject* root = MenuParts::Shade("TryMoreAppsPopUp", parent);
    root->AddComponent<engine::CanvasGroup>();
    GameObject* panel =
        MenuParts::Panel("Panel", root, {0, 0, 0}, {760, 480}, art::UiPainter::kPanelNavy, "try_more_apps");
    // The more-games list puts its entries here.
    GameObject* list = SceneParts::Place("List", panel, {0, 10, 0}, {680, 240});
    list->AddComponent<engine::Image>()->color = {0, 0, 0, 0.25f};
    Ref<MenuBehavior> ref = menu;
    engine::Button* close = MenuParts::TextButton("Close", panel, {-150, -170, 0}, {240, 68},
                                                  art::UiPainter::kButtonBlue, "close");
    // Goes through the menu instead of HideOnClick, because this popup is hidden by its alpha: a
    // deactivated root would stay unseen however the alpha was set later.
    MenuParts::OnClick(close, [ref] {
        if (ref)
            ref->ShowTryMoreApps(false);
    });
    // Hidden by its alpha: the back key closes it while it shows.
    Ref<engine::CanvasGroup> group = root->GetComponent<engine::CanvasGroup>();
    // The root stays active while unseen, so without this test the back key would go on pressing
    // Close here instead of serving the menu.
    SceneParts::BackKeyPresses(root, close, [group] { return group && group->alpha > 0; });
    MenuParts::OnClick(
        MenuParts::TextButton("Exit", panel, {150, -170, 0}, {240, 68}, art::UiPainter::kButtonRed, "exit"),
        [] { engine::Application::Quit(); });
    return root;
}

GameObject* MenuPanels::CustomTable(GameObject* parent, MenuBehavior* menu) {
    GameObject* root = MenuParts::Shade("CustomTable", parent);
    GameObject* panel = MenuParts::Panel("Panel", root, {0, 0, 0}, {760, 620}, art::UiPainter::kPanelNavy,
                                         "menu_custom_table");
    auto* table = panel->AddComponent<CustomeTable>();
    Ref<CustomeTable> tableRef = table;
    HideOnClick(CloseButton(panel), root);

    // Makes a row's title and an empty ToggleGroup under it. The toggles are children of the panel
    // and not of the group; they belong to it only through their group field.
    auto choiceRow = [&](const char* name, float y, const char* titleKey) {
        engine::Text* title = MenuParts::Text(name, panel, {-210, y, 0}, {240, 50}, 26, titleKey);
        title->alignment = engine::Text::Alignment::MiddleRight;
        auto* group = SceneParts::Place("Group", title->gameObject(), {0, 0, 0}, {0, 0})
                          ->AddComponent<engine::ToggleGroup>();
        return group;
    };
    // One listener serves all three rows: the method to call and its value are copied into it,
    // since the locals of this function are gone by the time a toggle changes.
    auto choice = [&](const char* name, engine::ToggleGroup* group, float x, float y, const char* key,
                      void (CustomeTable::*action)(int), int value) {
        engine::Toggle* toggle = MenuParts::CheckToggle(name, panel, {x, y, 0}, {220, 50}, key);
        toggle->group = group;
        toggle->onValueChanged.AddListener([tableRef, action, value](bool on) {
            // Picking one toggle of a group turns the other off, and both report a change. Only
            // the one going on is passed along: a switch from two to three players calls
            // OnTogglePlayer(3) and nothing for 2.
            if (on && tableRef)
                (tableRef.get()->*action)(value);
        });
        return toggle;
    };
    engine::ToggleGroup* players = choiceRow("PlayersTitle", 175, "menu_players");
    table->TwoPlayerToggle =
        choice("TwoPlayers", players, 30, 175, "menu_two_players", &CustomeTable::OnTogglePlayer, 2);
    table->ThreePlayerToggle =
        choice("ThreePlayers", players, 260, 175, "menu_three_players", &CustomeTable::OnTogglePlayer, 3);
    engine::ToggleGroup* modes = choiceRow("ModeTitle", 105, "menu_game_mode");
    // The modes count from 1, as the mode buttons of the main menu do: 1 is Knock, 2 is NoKnock.
    table->KnockToggle = choice("Knock", modes, 30, 105, "Knock", &CustomeTable::OnToggleGameMode, 1);
    table->NoKnockToggle =
        choice("NoKnock", modes, 260, 105, "mode_no_knock", &CustomeTable::OnToggleGameMode, 2);
    engine::ToggleGroup* strengths = choiceRow("StrengthTitle", 35, "settings_opponents");
    // Strengths count from 0, unlike the modes: 0 is normal and 1 is expert, the same numbers the
    // settings panel gives to setStrength.
    table->NormalToggle =
        choice("StrengthNormal", strengths, 30, 35, "strength_normal", &CustomeTable::OnToggleStrength, 0);
    table->ExpertToggle =
        choice("StrengthExpert", strengths, 260, 35, "strength_expert", &CustomeTable::OnToggleStrength, 1);

    engine::Text* bet = SceneParts::Label("BetCoins", panel, {0, -40, 0}, {600, 50}, 30);
    bet->bold = true;
    bet->color = ScenePalette::kGold;
    table->betCoinText = bet;
    GameObject* sliderObj = SceneParts::Place("Slider", panel, {0, -105, 0}, {560, 36});
    sliderObj->AddComponent<engine::Image>()->sprite = Sprite{"stripe", art::UiPainter::kStripePill, 560, 36};
    sliderObj->GetComponent<engine::Image>()->color = {0.1f, 0.12f, 0.2f, 1};
    GameObject* fill = SceneParts::Place("Fill", sliderObj, {0, 0, 0}, {0, 0});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->sprite = Sprite{"stripe", art::UiPainter::kStripePill, 560, 36};
    fillImage->color = ScenePalette::kGold;
    fillImage->raycastTarget = false;
    // Made after the fill, so the coin is drawn over the bar's end. Neither takes pointer hits,
    // which leaves them to the track below, where the Slider sits.
    GameObject* handle = SceneParts::Place("Handle", sliderObj, {0, 0, 0}, {56, 56});
    auto* handleImage = handle->AddComponent<engine::Image>();
    handleImage->sprite = Sprite{"icon", art::IconPainter::kCoin, 56, 56};
    handleImage->raycastTarget = false;
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->wholeNumbers = true;
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The new value is dropped, as OnCoinSliderChange takes none; the table has the slider itself
    // in betCoinSlider.
    slider->onValueChanged.AddListener([tableRef](float) {
        if (tableRef)
            tableRef->OnCoinSliderChange();
    });
    table->betCoinSlider = slider;

    Ref<MenuBehavior> menuRef = menu;
    // The number shares one range with the other callers of OnClick: the quick starts send 1 and 2
    // for Knock, 3 and 4 for NoKnock, and the bottom bar's Exit sends 10. A new choice must avoid
    // all of these.
    MenuParts::OnClick(MenuParts::TextButton("Start", panel, {0, -215, 0}, {260, 72},
                                             art::UiPainter::kButtonGreen, "menu_start", 30),
                       [menuRef] {
                           if (menuRef)
                               menuRef->OnClick(5);
                       });
    root->SetActive(false);
    return root;
}

GameObject* MenuPanels::Settings(GameObject* parent) {
    constexpr Vec2 kSize{460, 660};
    // The canvas is 1280 wide, so its right edge is at 640. In, the panel's centre is at 640 - 230
    // - 10 = 400 and it ends 10 short of the edge; out, it is at 640 + 230 + 20 = 890 and its left
    // side stays 20 beyond the edge.
    constexpr float kInX = 640 - kSize.x / 2 - 10, kOutX = 640 + kSize.x / 2 + 20;
    // The shade under the panel takes every pointer event while the panel is in, as the table's
    // slide menu's does; a click on it slides the panel back out.
    GameObject* shade = MenuParts::Shade("SettingsShade", parent, 0.45f);
    auto* shadeButton = shade->AddComponent<engine::Button>();
    shadeButton->hoverLight = 0;  // a shade, not a control to point at
    shade->SetActive(false);
    // Made after the shade, so it lies over it and its own controls get their clicks. It starts at
    // the place of the default state "Out", so nothing slides when the menu opens.
    GameObject* panel = MenuParts::Panel("SettingsPanel", parent, {kOutX, 0, 0}, kSize,
                                         art::UiPainter::kPanelNavy, "menu_settings");
    auto* animator = panel->AddComponent<engine::Animator>();
    animator->AddState("Out", 0.3f).Position({kOutX, 0, 0});
    animator->AddState("In", 0.3f).Position({kInX, 0, 0});
    // In this function the plain name Settings means the function itself, so the class needs the
    // leading "::".
    animator->AddTransition(::Settings::SlideIn, true, "In");
    animator->AddTransition(::Settings::SlideIn, false, "Out");
    animator->defaultState = "Out";
    auto* settings = panel->AddComponent<::Settings>();
    settings->animator = animator;
    settings->shade = shade;
    Ref<::Settings> ref = settings;
    MenuParts::OnClick(shadeButton, [ref] {
        if (ref)
            ref->TogglePanel(false);
    });
    engine::Button* close = CloseButton(panel);
    MenuParts::OnClick(close, [ref] {
        if (ref)
            ref->TogglePanel(false);
    });
    // It slides out of view rather than going: up while its animator has it in.
    Ref<engine::Animator> slide = animator;
    // The test reads the flag and not the position, so the key leaves this panel as soon as the
    // flag falls, while the panel is still on its 0.3 way out.
    SceneParts::BackKeyPresses(panel, close,
                               [slide] { return slide && slide->GetBool(::Settings::SlideIn); });

    engine::Toggle* sound = MenuParts::CheckToggle("Sound", panel, {0, 228, 0}, {360, 48}, "settings_sound");
    // The toggle's new state is not passed on: toggleAudio takes no argument. The two toggles
    // below are wired the same way.
    sound->onValueChanged.AddListener([ref](bool) {
        if (ref)
            ref->toggleAudio();
    });
    settings->audioToggle = sound;
    engine::Toggle* notification =
        MenuParts::CheckToggle("Notification", panel, {0, 182, 0}, {360, 48}, "settings_notifications");
    notification->onValueChanged.AddListener([ref](bool) {
        if (ref)
            ref->toggleNotification();
    });
    settings->notificationToggle = notification;
    engine::Toggle* points =
        MenuParts::CheckToggle("OpponentPoints", panel, {0, 136, 0}, {360, 48}, "settings_opponent_points");
    points->onValueChanged.AddListener([ref](bool) {
        if (ref)
            ref->toggleOpponentPoints();
    });
    settings->opponentPointsToggle = points;

    // The table's animation speed: the stored one is the button that cannot be pressed.
    MenuParts::Text("SpeedTitle", panel, {0, 97, 0}, {360, 40}, 24, "settings_animation_speed")->color =
        ScenePalette::kGold;
    const char* speeds[2] = {"settings_speed_normal", "settings_speed_fast"};
    // The index is the speed itself: 0 normal, 1 fast. It picks the name, text and place, goes to
    // setSpeed and is the slot in speedBtn, so the order of the texts must not change alone.
    for (int i = 0; i < 2; ++i) {
        GameObject* object = SceneParts::Place(i == 0 ? "SpeedNormal" : "SpeedFast", panel,
                                               {i == 0 ? -85.0f : 85.0f, 56, 0}, {160, 50});
        object->AddComponent<engine::Image>()->sprite =
            Sprite{"button", art::UiPainter::kButtonBlue, 160, 50};
        // Moved 8 to the left to make room for the check mark: the label covers x -68 to 52, and
        // the mark begins at 52.
        SceneParts::LocalizedLabel("Text", object, {-8, 3, 0}, {120, 40}, 24, speeds[i])->bold = true;
        ChosenMark(object, {160, 50});
        auto* button = object->AddComponent<engine::Button>();
        MenuParts::OnClick(button, [ref, i] {
            if (ref)
                ref->setSpeed(i);
        });
        settings->speedBtn[static_cast<size_t>(i)] = button;
    }

    // The opponents' strength, shown the same way.
    MenuParts::Text("StrengthTitle", panel, {0, 15, 0}, {360, 40}, 24, "settings_opponents")->color =
        ScenePalette::kGold;
    const char* strengths[2] = {"strength_normal", "strength_expert"};
    for (int i = 0; i < 2; ++i) {
        GameObject* object = SceneParts::Place(i == 0 ? "StrengthNormal" : "StrengthExpert", panel,
                                               {i == 0 ? -85.0f : 85.0f, -26, 0}, {160, 50});
        object->AddComponent<engine::Image>()->sprite =
            Sprite{"button", art::UiPainter::kButtonBlue, 160, 50};
        SceneParts::LocalizedLabel("Text", object, {-8, 3, 0}, {120, 40}, 24, strengths[i])->bold = true;
        ChosenMark(object, {160, 50});
        auto* button = object->AddComponent<engine::Button>();
        MenuParts::OnClick(button, [ref, i] {
            if (ref)
                ref->setStrength(i);
        });
        settings->strengthBtn[static_cast<size_t>(i)] = button;
    }

    MenuParts::Text("LanguageTitle", panel, {0, -64, 0}, {360, 36}, 24, "settings_language")->color =
        ScenePalette::kGold;
    // Each language's name in its own script, so every player finds theirs.
    struct Language {
        const char* name;
        const char* label;
        const char* font;
    };
    const Language languages[3] = {
        {"English", "English", "sans"}, {"Hindi", "हिन्दी", "devanagari"}, {"Gujarati", "ગુજરાતી", "gujarati"}};
    // The faces are 56 high and 62 apart, at y -110, -172 and -234. The last one ends at -262,
    // well inside the panel's lower edge at -330.
    for (int i = 0; i < 3; ++i) {
        GameObject* object = SceneParts::Place(languages[i].name, panel, {0, -110.0f - i * 62, 0}, {300, 56});
        object->AddComponent<engine::Image>()->sprite =
            Sprite{"button", art::UiPainter::kButtonBlue, 300, 56};
        engine::Text* label = SceneParts::Label("Text", object, {0, 2, 0}, {270, 50}, i == 0 ? 26 : 30);
        // Set as fixed text and not by a key, so it stays in its own script whatever language is
        // chosen, and it needs the font of that script.
        label->text = languages[i].label;
        label->font = languages[i].font;
        label->bold = true;
        ChosenMark(object, {300, 56});
        auto* button = object->AddComponent<engine::Button>();
        // setFonts counts languages from 1 while languageBtn counts from 0: Hindi is choice 2 but
        // sits in slot 1.
        const int choice = i + 1;
        MenuParts::OnClick(button, [ref, choice] {
            if (ref)
                ref->setFonts(choice);
        });
        settings->languageBtn[i] = button;
    }
    // The panel is returned and not the shade. The top bar finds it on the canvas by the name
    // "SettingsPanel" and opens it through its Settings component, since activating it would not
    // slide it in.
    return panel;
}

GameObject* MenuPanels::HowToPlay(GameObject* parent) {
    GameObject* root = MenuParts::Shade("HowToPlay", parent, 0.7f);
    GameObject* panel = MenuParts::Panel("Panel", root, {0, 0, 0}, {1180, 680}, art::UiPainter::kPanelNavy,
                                         "menu_how_to_play");
    HideOnClick(CloseButton(panel), root);
    auto* rules = root->AddComponent<::HowToPlay>();
    const LocalizationData* row = Row(kRulesKey);
    struct Page {
        const char* name;
        const char* font;
        std::string text;
        float size;
    };
    // The texts are copied, and with no row in the table every page is empty instead of failing.
    // The order is also the order of the slots in rules->texts.
    const Page pages[3] = {{"English", "sans", row ? row->ValueE : "", 21},
                           {"Hindi", "devanagari", row ? row->ValueH : "", 22},
                           {"Gujarati", "gujarati", row ? row->ValueG : "", 22}};
    // The page wraps inside the frame at its own size and scrolls when it runs longer than the frame.
    const Vec2 frame{1080, 560};
    // The frame covers y -310 to 250 in a panel reaching 340 each way, which leaves 90 above for
    // the title and 30 below.
    engine::ScrollRect* scroll = SceneParts::ScrollView(panel, {0, -30, 0}, frame, frame.x / 2 + 14);
    // All three pages lie at the same place in one viewport, so only one may be active at a time;
    // the component gets each of them by its slot.
    for (int i = 0; i < 3; ++i) {
        engine::Text* page =
            SceneParts::Label(pages[i].name, scroll->viewportObject(), {0, 0, 0}, frame, pages[i].size);
        page->text = pages[i].text;
        page->font = pages[i].font;
        page->alignment = engine::Text::Alignment::UpperLeft;
        engine::Transform& t = page->transform();
        // Anchored and pivoted at the top, so that when the fitter changes the height the page
        // grows downwards and its first line stays at the top of the frame.
        t.anchorMin = t.anchorMax = t.pivot = {0.5f, 1};
        // Room below the last line for the marks under it.
        page->gameObject()->AddComponent<engine::TextHeightFitter>()->padding = 8;
        rules->texts[i] = page->gameObject();
    }
    rules->scroll = scroll;
    root->SetActive(false);
    return root;
}

GameObject* MenuPanels::CoinExplosion(GameObject* parent) {
    GameObject* root = SceneParts::Place("CoinExplosion", parent, {0, 0, 0}, {10, 10});
    auto* burst = root->AddComponent<engine::ParticleBurst>();
    burst->sprite = Sprite{"icon", art::IconPainter::kCoin, 36, 36};
    burst->particleSize = {36, 36};
    burst->burstCount = 40;
    burst->rateOverTime = 30;
    burst->lifetime = 1.4f;
    burst->speedMin = 300;
    burst->speedMax = 650;
    // The angles lie evenly about 90, so the coins fan out upwards to both sides, and the negative
    // y of the gravity brings them down again.
    burst->angleMin = 20;
    burst->angleMax = 160;
    burst->gravity = {0, -900};
    // Inactive until the menu wants it; MainMenuScene keeps the returned root in the menu's
    // CoinExplosion.
    root->SetActive(false);
    return root;
}
