/*
 * Builds three demo scenes around the same menu-like canvas. BuildMenuLike makes the background,
 * the profile controllers and the badge, and hands back the canvas and the manager; each builder
 * then adds its own panels and opens the one it is there to show. Register ties the builders to
 * their scene names, and they run when such a scene is loaded.
 */
#include "app/ProfileDemoScene.h"

#include "art/BackgroundPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/StringTable.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/LanguageChooserTemplate.h"
#include "game/scenes/ProfilePanelTemplate.h"
#include "game/settings/UserPrefs.h"

namespace {

using engine::GameObject;

// The canvas with the stored background and the profile's pieces, as the main menu holds them.
GameObject* BuildMenuLike(UserProfileManager** manager) {
    // Returns the canvas rather than the root, because the panels are parented to it. The manager
    // comes back through the pointer, which must not be null.
    GameObject* root = engine::Canvas::CreateRoot("DemoRoot");
    GameObject* canvas = GameObject::Create("Canvas", root);
    canvas->transform().Stretch();
    GameObject* controllers = GameObject::Create("Controllers", canvas);
    // The string table is set before the badge and panels are built.
    controllers->AddComponent<LocalizationManager>()->dataDictionary = StringTable::Default();
    GameObject* background = GameObject::Create("Background", canvas);
    background->transform().Stretch();
    auto* bg = background->AddComponent<engine::Image>();
    bg->sprite = engine::Sprite{"background",
                                UserPrefs::LookIndex(UserPrefs::Background(), art::BackgroundPainter::kCount),
                                1280, 720};
    bg->raycastTarget = false;
    *manager = BuildProfileControllers(controllers);
    GameObject* slot = GameObject::Create("ProfileSlot", canvas);
    // The badge's slot has a fixed place and size on the canvas.
    slot->transform().localPosition = {-450, 300, 0};
    slot->transform().SetSize({340, 100});
    BuildProfileBadge(slot, *manager);
    return canvas;
}

void BuildProfile() {
    UserProfileManager* manager = nullptr;
    GameObject* canvas = BuildMenuLike(&manager);
    BuildProfilePanel(canvas, manager)->SetActive(true);
    BuildLanguageChooser(canvas, manager);
    // Names the current demo as the chooser's scene; BuildPicker does the same with its own name.
    manager->GetComponent<UserDP>()->chooserScene = ProfileDemoScene::kProfile;
}

void BuildLanguage() {
    UserProfileManager* manager = nullptr;
    GameObject* canvas = BuildMenuLike(&manager);
    BuildProfilePanel(canvas, manager);
    GameObject* chooser = BuildLanguageChooser(canvas, manager);
    // Shown whatever is stored: the manager would hide it once a language is chosen.
    manager->languageSelcetionPanel = nullptr;
    chooser->SetActive(true);
}

void BuildPicker() {
    UserProfileManager* manager = nullptr;
    GameObject* canvas = BuildMenuLike(&manager);
    BuildProfilePanel(canvas, manager)->SetActive(true);
    manager->GetComponent<UserDP>()->chooserScene = ProfileDemoScene::kPicker;
    // Opens the picture browser through the handler for the load-image click, once the panel is
    // active.
    manager->GetComponent<MediaSelector>()->OnClickLoadImage();
}

}  // namespace

void ProfileDemoScene::Register() {
    engine::SceneManager::Register(kProfile, &BuildProfile);
    engine::SceneManager::Register(kLanguage, &BuildLanguage);
    engine::SceneManager::Register(kPicker, &BuildPicker);
}
