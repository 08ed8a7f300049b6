/*
 * Lays out the parts common to the human's seat and a bot's seat, with the human flag choosing
 * sizes and positions. Callers get back only the root, so they reach the parts by their object
 * names, which must stay as they are. The name and points texts are starting values.
 */
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/profile/UserDP.h"
#include "game/scenes/CardTemplate.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SeatTemplates.h"
#include "game/table/SpreadCardManager.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {}  // namespace

GameObject* BuildSeatFrame(GameObject* parent, bool human) {
    GameObject* root = SceneParts::Place("Seat", parent, {0, 0, 0}, human ? Vec2{1100, 160} : Vec2{560, 160});

    // The human's hand runs along the bottom with the picture at its left; a bot's hand is a small
    // fan of backs beside its picture, and its spreads lie below it, towards the middle.
    Vec3 handPos = human ? Vec3{40, 0, 0} : Vec3{150, 0, 0};
    Vec2 handSize = human ? Vec2{760, 140} : Vec2{260, 132};
    GameObject* hand = SceneParts::Place("Hand", root, handPos, handSize);
    auto* handRow = hand->AddComponent<engine::HorizontalLayoutGroup>();
    // A negative spacing makes a bot's cards overlap by 66 units, which the 0.7 scale below turns
    // into about 46 on the table.
    handRow->spacing = human ? 8 : -66;
    if (!human)
        hand->transform().localScale = {0.7f, 0.7f, 1};

    // The spreads go towards the middle of the table: above the human's seat, below a bot's.
    GameObject* spread = SceneParts::Place("Spread", root, human ? Vec3{40, 170, 0} : Vec3{0, -150, 0},
                                           human ? Vec2{900, 100} : Vec2{560, 100});
    auto* spreadRow = spread->AddComponent<engine::HorizontalLayoutGroup>();
    spreadRow->spacing = 12;
    auto* manager = spread->AddComponent<SpreadCardManager>();
    manager->groupPrefab = BuildSpreadGroup;
    // The groups go into the object that carries the row layout, so the layout spaces them 12
    // apart.
    manager->groupParent = spread;

    // The human's picture ends at x -422 and the name under it at -380, clear of the hand, which
    // starts at -340.
    Vec3 picturePos = human ? Vec3{-470, 0, 0} : Vec3{-120, 0, 0};
    auto* picture = SceneParts::Place("Picture", root, picturePos, {96, 96})->AddComponent<engine::Image>();
    picture->sprite = engine::Sprite{"avatar", 0, 96, 96};
    picture->raycastTarget = false;
    SceneParts::Label("Name", root, picturePos + Vec3{0, -64, 0}, {180, 28}, 20)->text =
        human ? "Guest" : "Player";
    SceneParts::Label("Points", root, picturePos + Vec3{0, 64, 0}, {120, 28}, 20)->text = std::string("0");
    return root;
}
