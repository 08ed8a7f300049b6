/*
 * Creates the scene controller with its picture lists and loading cover, or finds the one that
 * exists. Ensure calls Build only when SceneController::instance is null; Build makes no such
 * check, so calling it directly adds another controller. The component fields are filled between
 * BeginConstruction and EndConstruction, and a new field belongs inside that pair too.
 */
#include "game/scenes/SceneControllerTemplate.h"

#include "art/BackgroundPainter.h"
#include "art/TablePainter.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/SceneParts.h"
#include "game/shell/SceneController.h"
#include "game/shell/StoreNoticeToast.h"
#include "game/table/RotationAnimation.h"

using engine::GameObject;
using engine::Sprite;

GameObject* SceneControllerTemplate::Ensure() {
    if (SceneController::instance)
        return SceneController::instance->gameObject();
    return Build();
}

GameObject* SceneControllerTemplate::Build() {
    engine::World::Get().BeginConstruction();
    GameObject* root = engine::Canvas::CreateRoot("SceneController", kSortingOrder);
    auto* controller = root->AddComponent<SceneController>();
    root->AddComponent<StoreNoticeToast>();
    // The list position and the sprite index are the same number, so entry 2 is background 2; the
    // tables follow the same rule.
    for (int i = 0; i < art::BackgroundPainter::kCount; ++i)
        controller->BackgroundSprite.push_back(Sprite{"background", i, 1280, 720});
    for (int i = 0; i < art::TablePainter::kCount; ++i)
        controller->TableSprite.push_back(Sprite{"table", i, 1180, 600});

    GameObject* cover = SceneParts::Place("LoadingScreen", root, {0, 0, 0}, {0, 0});
    cover->transform().Stretch();
    // The cover shows the chosen background too, and takes every tap while it is up.
    cover->tag = SceneController::BackTag;
    cover->AddComponent<engine::Image>()->sprite = Sprite{"background", 0, 1280, 720};
    GameObject* spinner = SceneParts::Place("Spinner", cover, {0, 40, 0}, {120, 120});
    auto* ring = spinner->AddComponent<engine::Image>();
    ring->sprite = Sprite{"ring", 0, 120, 120};
    ring->raycastTarget = false;
    // The animation sits on the cover but turns only the spinner, so the text beside it stays
    // upright.
    auto* turn = cover->AddComponent<RotationAnimation>();
    turn->ClockWise = spinner;
    turn->speed = 270;
    MenuParts::Text("Text", cover, {0, -70, 0}, {600, 60}, 36, "loading")->bold = true;
    controller->loadingScreen = cover;
    engine::World::Get().EndConstruction();
    return root;
}
