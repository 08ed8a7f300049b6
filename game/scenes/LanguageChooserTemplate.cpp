#include "game/scenes/LanguageChooserTemplate.h"

#include "art/BackgroundPainter.h"
#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/SceneParts.h"
#include "game/settings/UserPrefs.h"

using engine::GameObject;
using engine::Sprite;

namespace {

// One button: number is what a press reports, and name serves as both the label and the object's
// name.
struct Choice {
    int number;
    const char* name;  // in its own script
    const char* font;
    int button;
};

// Fixed texts: they must read right before any language is stored, so none is looked up.
constexpr Choice kChoices[] = {
    {1, "English", "sans", art::UiPainter::kButtonBlue},
    {2, "हिन्दी", "devanagari", art::UiPainter::kButtonOrange},
    {3, "ગુજરાતી", "gujarati", art::UiPainter::kButtonGreen},
};

struct Heading {
    const char* text;
    const char* font;
};
constexpr Heading kHeadings[] = {
    {"Choose your language", "sans"},
    {"अपनी भाषा चुनें", "devanagari"},
    {"તમારી ભાષા પસંદ કરો", "gujarati"},
};

}  // namespace

GameObject* BuildLanguageChooser(GameObject* canvas, UserProfileManager* manager,
                                 std::function<void(int)> choose) {
    // Over the background alone: the menu is built behind it but not seen until a language is
    // chosen, since its texts have none to be looked up in.
    GameObject* root = SceneParts::Place("LanguageChooser", canvas, {0, 0, 0}, {0, 0});
    root->transform().Stretch();
    root->AddComponent<engine::Image>()->sprite =
        Sprite{"background", UserPrefs::LookIndex(UserPrefs::Background(), art::BackgroundPainter::kCount),
               1280, 720};
    GameObject* shade = SceneParts::Place("Shade", root, {0, 0, 0}, {0, 0});
    shade->transform().Stretch();
    auto* dim = shade->AddComponent<engine::Image>();
    dim->color = {0, 0, 0, 0.45f};
    dim->raycastTarget = false;
    GameObject* panel = SceneParts::Place("Panel", root, {0, 0, 0}, {820, 460});
    panel->AddComponent<engine::Image>()->sprite = Sprite{"panel", art::UiPainter::kPanelNavy, 820, 460};
    auto* globe = SceneParts::Place("Globe", panel, {0, 170, 0}, {64, 64})->AddComponent<engine::Image>();
    globe->sprite = Sprite{"icon", art::IconPainter::kGlobe, 64, 64};
    globe->raycastTarget = false;

    float y = 100;
    for (const Heading& h : kHeadings) {
        engine::Text* line = SceneParts::Label("Heading", panel, {0, y, 0}, {720, 44}, 30, h.text);
        line->font = h.font;
        line->bestFit = true;
        y -= 48;
    }

    engine::Ref<UserProfileManager> ref(manager);
    float x = -250;
    for (const Choice& c : kChoices) {
        GameObject* button = SceneParts::Place(c.name, panel, {x, -110, 0}, {220, 96});
        button->AddComponent<engine::Image>()->sprite = Sprite{"button", c.button, 220, 96};
        engine::Text* label = SceneParts::Label("Text", button, {0, 4, 0}, {200, 80}, 36, c.name);
        label->font = c.font;
        label->bold = true;
        label->bestFit = true;
        int number = c.number;
        button->AddComponent<engine::Button>()->onClick.AddListener([ref, choose, number] {
            if (choose)
                choose(number);
            else if (ref)
                ref->OnLanguageChosen(number);
        });
        x += 250;
    }
    // Nothing is under it to open while no language is chosen: the back key does nothing here.
    root->AddComponent<engine::BackKeyCloses>();
    if (manager)
        manager->languageSelcetionPanel = root;
    return root;
}
