/*
 * Builds the table's sliding menu and the two quit confirmations, and connects their controls to
 * GameSettings and WindowManager. The overlay, the corner button and the back key all go through
 * the same toggle, so the slide has one state. Objects are made in drawing order: overlay, menu,
 * corner button, rules page, exit confirmation, each over the ones before. The score board has to
 * be under the canvas before this runs, because its own confirmation is attached to the board's
 * panel. Handlers keep Refs and do nothing once their target is gone.
 */
#include "game/scenes/GameMenuTemplate.h"

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/looks/LocalizedTextBase.h"
#include "game/scenes/MenuPanels.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/SceneParts.h"
#include "game/settings/SoundManager.h"
#include "game/shell/GameSettings.h"
#include "game/shell/WindowManager.h"

using engine::GameObject;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kMenuSize{330, 420};
// The canvas's left edge is at -640. Slid in, the centre is at -465 and the panel's left edge at
// -630, 10 inside; slid out, the centre is at -825 and its right edge at -660, 20 beyond the
// screen. At y 60 the panel's top is 270, just under the corner button's lower edge at 274.
constexpr float kInX = -640 + kMenuSize.x / 2 + 10, kOutX = -640 - kMenuSize.x / 2 - 20, kMenuY = 60;

// A confirmation: a shade with a panel, its message and the Yes and No buttons.
struct Confirmation {
    // The shade is the root, so hiding it takes the panel and both buttons along.
    GameObject* root;
    engine::Text* message;
    engine::Button* yes;
    engine::Button* no;
};

// The buttons come back without handlers, since each caller answers Yes and No through a different
// controller. The message starts with the general quit question, which a caller may replace.
Confirmation BuildConfirmation(const char* name, GameObject* parent) {
    Confirmation c{};
    c.root = MenuParts::Shade(name, parent, 0.65f);
    GameObject* panel =
        MenuParts::Panel("Panel", c.root, {0, 0, 0}, {680, 340}, art::UiPainter::kPanelNavy, "menu_quit");
    c.message = MenuParts::Text("Message", panel, {0, 20, 0}, {600, 130}, 28, "quit_sure");
    c.yes = MenuParts::TextButton("Yes", panel, {-130, -110, 0}, {200, 68}, art::UiPainter::kButtonRed, "yes",
                                  28);
    c.no =
        MenuParts::TextButton("No", panel, {130, -110, 0}, {200, 68}, art::UiPainter::kButtonGreen, "no", 28);
    return c;
}

// Does nothing without a board panel, so a canvas that has no score board still gets its menu. The
// WindowManager sits on the shade itself and receives that object's CanvasGroup.
void BuildScoreBoardQuit(GameObject* boardPanel) {
    if (!boardPanel)
        return;
    Confirmation c = BuildConfirmation("QuitCanvas", boardPanel);
    auto* group = c.root->AddComponent<engine::CanvasGroup>();
    auto* window = c.root->AddComponent<WindowManager>();
    window->QuitCanvas = group;
    Ref<WindowManager> ref = window;
    MenuParts::OnClick(c.yes, [ref] {
        if (ref)
            ref->DoConfirmQuitYes();
    });
    MenuParts::OnClick(c.no, [ref] {
        if (ref)
            ref->DoConfirmQuitNo();
    });
    // Up while it shows: the back key answers No.
    SceneParts::BackKeyPresses(c.root, c.no, [ref] { return ref && ref->shown(); });
}

}  // namespace

void BuildGameMenu(GameObject* canvas) {
    BuildScoreBoardQuit(canvas->FindChild("ScoreBoard/Panel"));

    GameObject* root = SceneParts::Place("GameMenu", canvas, {0, 0, 0}, {0, 0});
    root->transform().Stretch();
    auto* settings = root->AddComponent<GameSettings>();
    Ref<GameSettings> ref = settings;

    // The overlay dims the table while the menu is out; a tap on it puts the menu back.
    GameObject* overlay = MenuParts::Shade("Overlay", root, 0.45f);
    auto* overlayButton = overlay->AddComponent<engine::Button>();
    overlayButton->hoverLight = 0;  // a shade, not a control to point at
    MenuParts::OnClick(overlayButton, [ref] {
        if (ref)
            ref->Toggle();
    });
    settings->Overlay = overlay;

    GameObject* menu = MenuParts::Panel("SlideMenu", root, {kOutX, kMenuY, 0}, kMenuSize,
                                        art::UiPainter::kPanelNavy, "menu_settings");
    auto* animator = menu->AddComponent<engine::Animator>();
    // Both states keep the same y, so the panel only moves sideways, 360 units in 0.25. The
    // default state matches the place where the panel was created, so it does not jump at the
    // start.
    animator->AddState("Out", 0.25f).Position({kOutX, kMenuY, 0});
    animator->AddState("In", 0.25f).Position({kInX, kMenuY, 0});
    animator->AddTransition(GameSettings::kSlideParameter, true, "In");
    animator->AddTransition(GameSettings::kSlideParameter, false, "Out");
    animator->defaultState = "Out";
    settings->animator = animator;

    // The sound switch of the table's sound player.
    engine::Toggle* sound = MenuParts::CheckToggle("Sound", menu, {0, 100, 0}, {260, 56}, "settings_sound");
    // The switch takes the current status before its listener is added and without notifying, so
    // building the menu never changes the sound setting.
    sound->SetIsOnWithoutNotify(SoundManager::soundStatus);
    sound->onValueChanged.AddListener([](bool on) {
        // changeStatus takes no target value, so it is called only when the stored status differs
        // from the switch. If sound is already on and the switch reports on, the call is skipped.
        if (SoundManager::instance && SoundManager::soundStatus != on)
            SoundManager::instance->changeStatus();
    });
    // The rules page is made below, over the menu; it is found when the button is pressed.
    Ref<GameObject> rootRef = root;
    MenuParts::OnClick(MenuParts::TextButton("Rules", menu, {0, 10, 0}, {260, 68},
                                             art::UiPainter::kButtonBlue, "menu_how_to_play", 26),
                       [rootRef] {
                           // The lookup goes by name directly under the menu's root. GameScene
                           // finds the same page as GameMenu/HowToPlay, so renaming either object
                           // breaks both ways in.
                           if (GameObject* rules = rootRef ? rootRef->FindChild("HowToPlay") : nullptr)
                               rules->SetActive(true);
                       });
    MenuParts::OnClick(MenuParts::TextButton("Quit", menu, {0, -85, 0}, {260, 68}, art::UiPainter::kButtonRed,
                                             "menu_quit", 26),
                       [ref] {
                           if (ref)
                               ref->OpenQuitPanel();
                       });

    // Made after the overlay and the panel, the button stays above the shade and can still be
    // tapped while the menu is out.
    GameObject* button = SceneParts::Place("MenuButton", root, {-590, 310, 0}, {72, 72});
    button->AddComponent<engine::Image>()->sprite = Sprite{"button", art::UiPainter::kButtonBlue, 72, 72};
    auto* icon = SceneParts::Place("Icon", button, {0, 0, 0}, {44, 44})->AddComponent<engine::Image>();
    // The icon lets taps through to the button behind it.
    icon->raycastTarget = false;
    settings->settinButtonImage = icon;
    settings->slideOutImg = Sprite{"icon", art::IconPainter::kMenu, 44, 44};
    settings->slideInImg = Sprite{"icon", art::IconPainter::kClose, 44, 44};
    MenuParts::OnClick(button->AddComponent<engine::Button>(), [ref] {
        if (ref)
            ref->Toggle();
    });

    MenuPanels::HowToPlay(root);

    Confirmation quit = BuildConfirmation("Exit", root);
    // GameSettings gets this label as its warning text, so the fixed key is cleared to keep the
    // localized component from holding on to the general question. This relies on the label's
    // object carrying a LocalizedTextBase.
    quit.message->gameObject()->GetComponent<LocalizedTextBase>()->key.clear();
    settings->warningText = quit.message;
    settings->exit = quit.root;
    Ref<GameObject> quitRef = quit.root;
    MenuParts::OnClick(quit.yes, [ref] {
        if (ref)
            ref->DoConfirmQuitYes();
    });
    // The settings and the shade are tested separately, so the confirmation still closes when the
    // settings object is gone.
    MenuParts::OnClick(quit.no, [ref, quitRef] {
        if (ref)
            ref->DoConfirmQuitNo();
        if (quitRef)
            quitRef->SetActive(false);
    });
    // Back goes through the No button, so it runs the same handler, hiding included.
    SceneParts::BackKeyPresses(quit.root, quit.no);
    // The menu slid out is closed by the back key as by its button.
    auto* menuKeys = menu->AddComponent<engine::BackKeyCloses>();
    menuKeys->shown = [] { return GameSettings::slideIn; };
    menuKeys->close = [ref] {
        // Toggle flips the state, so calling it while the menu is already out of sight would open
        // it; the state is checked again just before the call.
        if (ref && GameSettings::slideIn)
            ref->Toggle();
    };
}
