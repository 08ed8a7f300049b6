/*
 * Builds the chest feature as one object tree and hands its parts to a single MagicChest, which it
 * returns. The controller is made first, then the window with its picture, message, ladder and
 * buttons, then the menu button, and each step stores the objects the chest needs in its fields.
 * Click handlers hold a Ref to the chest and test it on every press. They look up the panel at
 * that moment rather than when the handler is made.
 */
#include "game/scenes/ChestPanelTemplate.h"

#include <string>

#include "art/ChestPainter.h"
#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/ParticleBurst.h"
#include "game/rewards/MagicChest.h"
#include "game/scenes/RewardPanelParts.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"

using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kWindow{940, 600};
// Six items of 132 with five gaps of 10 take 842 units, which fits the ladder's width of 940 - 60
// = 880.
constexpr Vec2 kItem{132, 112};
constexpr Vec2 kButton{180, 64};

void SetShown(const engine::Ref<GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// One stage of the ladder: its wait on top, its prize below.
GameObject* StageItem(GameObject* ladder, int stage) {
    // Subtracting 2.5 centres a row of six: with a pitch of 132 + 10 = 142, stage 0 sits at -355
    // and stage 5 at 355. A different number of stages needs a different middle value, or the row
    // drifts off centre.
    const float x = (static_cast<float>(stage) - 2.5f) * (kItem.x + 10);
    GameObject* item = SceneParts::Place(("Stage" + std::to_string(stage)).c_str(), ladder, {x, 0, 0}, kItem);
    auto* back = item->AddComponent<engine::Image>();
    back->sprite = Sprite{"stripe", art::UiPainter::kStripeBar, kItem.x, kItem.y};
    back->raycastTarget = false;
    GameObject* timer = SceneParts::Place("Timer", item, {0, 24, 0}, {kItem.x - 12, 44});
    // The glyph is white: drawn dark on the light item.
    SceneParts::Picture("Icon", timer, {-44, 0, 0}, {28, 28},
                        Sprite{"icon", art::IconPainter::kTimer, 28, 28})
        ->color = {0.1f, 0.12f, 0.2f, 1};
    // No chest field keeps this label or the prize label; from the item they are reached as
    // Timer/text and Coins/text, so the child names matter.
    engine::Text* time = SceneParts::Label("text", timer, {14, 0, 0}, {86, 40}, 24);
    time->bold = true;
    time->color = {0.1f, 0.12f, 0.2f, 1};
    time->bestFit = true;
    GameObject* coins = SceneParts::Place("Coins", item, {0, -26, 0}, {kItem.x - 12, 44});
    SceneParts::Picture("Icon", coins, {-44, 0, 0}, {30, 30},
                        Sprite{"icon", art::IconPainter::kCoin, 30, 30});
    engine::Text* prize = SceneParts::Label("text", coins, {14, 0, 0}, {86, 40}, 26);
    prize->bold = true;
    prize->color = {0.55f, 0.35f, 0.0f, 1};
    prize->bestFit = true;
    return item;
}

// The angles are symmetric about 90, so the coins fan out upwards and gravity pulls them back.
// Straight up at 550 against 900, a coin climbs about 168 units in 0.6 and is back near its start
// when its lifetime of 1.2 ends. The burst is only configured here; nothing in this function
// starts it.
engine::ParticleBurst* CoinBurst(GameObject* parent, Vec3 at) {
    GameObject* root = SceneParts::Place("CoinBurst", parent, at, {10, 10});
    auto* burst = root->AddComponent<engine::ParticleBurst>();
    burst->sprite = Sprite{"icon", art::IconPainter::kCoin, 34, 34};
    burst->particleSize = {34, 34};
    burst->burstCount = 30;
    burst->rateOverTime = 20;
    burst->lifetime = 1.2f;
    burst->speedMin = 250;
    burst->speedMax = 550;
    burst->angleMin = 30;
    burst->angleMax = 150;
    burst->gravity = {0, -900};
    return burst;
}

// The menu's button: the chest, and the time left or the prize beside it.
void MenuButton(MagicChest* chest, GameObject* parent) {
    GameObject* root = SceneParts::Place("ChestButton", parent, {0, 0, 0}, kButton);
    root->AddComponent<engine::Image>()->sprite =
        Sprite{"button", art::UiPainter::kButtonBlue, kButton.x, kButton.y};
    SceneParts::Picture("Chest", root, {-56, 2, 0}, {62, 54},
                        Sprite{"chest", art::ChestPainter::kEmpty, 62, 54});
    GameObject* timer = SceneParts::Place("Timer", root, {30, 0, 0}, {110, 50});
    engine::Text* time = SceneParts::Label("text", timer, {0, 0, 0}, {110, 50}, 28);
    time->bold = true;
    time->bestFit = true;
    GameObject* collect = SceneParts::Place("Collect", root, {30, 0, 0}, {110, 50});
    SceneParts::Picture("Coin", collect, {-38, 0, 0}, {32, 32},
                        Sprite{"icon", art::IconPainter::kCoin, 32, 32});
    engine::Text* prize = SceneParts::Label("text", collect, {14, 0, 0}, {78, 46}, 28);
    prize->bold = true;
    prize->color = ScenePalette::kGold;
    prize->bestFit = true;
    // The timer and the prize share one spot at x 30, so one of them has to be hidden. The button
    // starts with the timer, and the chest gets both objects to switch between.
    collect->SetActive(false);
    chest->TimerButon = timer;
    chest->collectButton = collect;
    engine::Ref<MagicChest> ref(chest);
    root->AddComponent<engine::Button>()->onClick.AddListener([ref] {
        if (ref)
            SetShown(ref->Panel, true);
    });
}

}  // namespace

MagicChest* BuildMagicChest(GameObject* controllers, GameObject* buttonParent, GameObject* canvas) {
    auto* chest = GameObject::Create("MagicChest", controllers)->AddComponent<MagicChest>();
    engine::Ref<MagicChest> ref(chest);
    // One handler serves both the popup's own close control and the red button below. It can be
    // made before the panel exists because it reads the field only when called.
    auto close = [ref] {
        if (ref)
            SetShown(ref->Panel, false);
    };
    GameObject* window = RewardPanelParts::Popup("ChestWindow", canvas, kWindow, "magic_chest", close);
    // The chest shows and hides the window's parent, so whatever the popup puts around the window
    // comes and goes with it.
    chest->Panel = window->parent();

    chest->chestEmpty = Sprite{"chest", art::ChestPainter::kEmpty, 230, 190};
    chest->chestFull = Sprite{"chest", art::ChestPainter::kFull, 230, 190};
    chest->chest = SceneParts::Picture("Chest", window, {0, 120, 0}, {230, 190}, chest->chestEmpty);
    engine::Text* info = SceneParts::Label("Info", window, {0, -5, 0}, {800, 50}, 30);
    info->color = ScenePalette::kGold;
    info->bold = true;
    // The message is set by the chest in the player's language; the label follows its font.
    SceneParts::Localize(info, "");
    chest->infoText = info;

    GameObject* ladder = SceneParts::Place("Ladder", window, {0, -110, 0}, {kWindow.x - 60, kItem.y});
    // Items are appended in stage order, so an index into rewardsGameObj is the stage number.
    for (int stage = 0; stage < MagicChest::kStages; ++stage)
        chest->rewardsGameObj.emplace_back(StageItem(ladder, stage));

    engine::Button* collect = RewardPanelParts::TextButton("CollectWindow", window, {0, -228, 0}, {280, 80},
                                                           art::UiPainter::kButtonGreen, "collect", 34);
    RewardPanelParts::OnClick(collect, [ref] {
        if (ref)
            ref->OnCollectTreaure();
    });
    // It has the same place and size as the collect button, so only one of the two may show at a
    // time. Collect is hidden below, which leaves close as the starting choice.
    engine::Button* closing = RewardPanelParts::TextButton("CloseWindow", window, {0, -228, 0}, {280, 80},
                                                           art::UiPainter::kButtonRed, "close", 34);
    RewardPanelParts::OnClick(closing, close);
    collect->gameObject()->SetActive(false);
    chest->collectWindowButton = collect->gameObject();
    chest->closeWindowButton = closing->gameObject();
    // The burst starts from the centre of the chest picture, and being made last in the window it
    // draws over the other contents.
    chest->coinExplosion = CoinBurst(window, {0, 120, 0});

    MenuButton(chest, buttonParent);
    return chest;
}
