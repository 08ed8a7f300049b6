/*
 * Builds the two reward boards from shared parts: Row lays out one entry and wires its controls to
 * an AchievemetItem, and Board makes the popup with its scrolling list. Each public board builder
 * creates the controller, gives it records, a row builder and the coin burst, then calls Board to
 * size the panel and hand over the list's container. The rows are not made here; the controller
 * receives a function for making them.
 */
#include "game/scenes/AchievementBoardTemplate.h"

#include <algorithm>

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/rewards/AchievemetItem.h"
#include "game/rewards/DailyQuest.h"
#include "game/rewards/RewardData.h"
#include "game/scenes/RewardPanelParts.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"

using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// The widths nest: an 880 row leaves 10 units on each side of the 900 view, which leaves 30 on
// each side of the 960 panel. The scroll bar's offset, 880 / 2 + 8 = 448, lies just past the row's
// right edge at 440.
constexpr Vec2 kRow{880, 96};
constexpr float kRowSpacing = 10;
constexpr float kPanelWidth = 960;
constexpr float kViewWidth = 900;
// The most rows shown at once; a longer list scrolls.
constexpr size_t kRowsShown = 5;
// Shared by the claim button and both of its sprites, so switching between green and grey keeps
// the size.
constexpr Vec2 kClaim{150, 60};

// Positions are offsets from the row's middle, and the columns are packed closely: the title ends
// at 30, the coin starts at 31, the reward spans 68 to 168, the count 176 to 276 and the button
// 285 to 435. Widening one means moving its neighbours.
GameObject* Row(GameObject* parent, int icon) {
    GameObject* root = SceneParts::Place("Row", parent, {0, 0, 0}, kRow);
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = Sprite{"stripe", art::UiPainter::kStripeBar, kRow.x, kRow.y};
    back->color = {1, 1, 1, 0.1f};
    // The backdrop is only decoration and must not catch pointer input.
    back->raycastTarget = false;
    auto* item = root->AddComponent<AchievemetItem>();
    item->icon = SceneParts::Picture("Icon", root, {-390, 0, 0}, {64, 64}, Sprite{"icon", icon, 64, 64});

    engine::Text* title =
        SceneParts::Localize(SceneParts::Label("Title", root, {-160, 22, 0}, {380, 48}, 26), "");
    title->alignment = engine::Text::Alignment::MiddleLeft;
    title->bold = true;
    engine::Text* text =
        SceneParts::Localize(SceneParts::Label("Description", root, {-160, -24, 0}, {380, 42}, 20), "");
    text->alignment = engine::Text::Alignment::MiddleLeft;
    text->color = ScenePalette::kSoft;

    SceneParts::Picture("Coin", root, {48, 0, 0}, {34, 34}, Sprite{"icon", art::IconPainter::kCoin, 34, 34});
    engine::Text* reward = SceneParts::Label("Reward", root, {118, 0, 0}, {100, 40}, 24);
    reward->alignment = engine::Text::Alignment::MiddleLeft;
    reward->color = ScenePalette::kGold;
    reward->bold = true;
    // The box is 100 units wide, so a long number is shrunk to fit instead of running into the
    // count.
    reward->bestFit = true;
    engine::Text* count = SceneParts::Label("Count", root, {226, 0, 0}, {100, 40}, 24);
    count->bestFit = true;

    engine::Button* claim = RewardPanelParts::TextButton("Claim", root, {360, 0, 0}, kClaim,
                                                         art::UiPainter::kButtonGreen, "claim", 24);
    // A new row is not claimable until its set-up finds the target reached.
    claim->interactable = false;
    item->claim = claim;
    item->claimImage = claim->GetComponent<engine::Image>();
    // Relies on TextButton naming its label child "Text"; the lookup's result is used directly, so
    // the two must change together.
    item->claimText = claim->gameObject()->FindChild("Text")->GetComponent<engine::Text>();
    item->btnEnable = Sprite{"button", art::UiPainter::kButtonGreen, kClaim.x, kClaim.y};
    item->btnDisable = Sprite{"button", art::UiPainter::kButtonGrey, kClaim.x, kClaim.y};
    // The grey look has to match the disabled state set above.
    item->claimImage->sprite = item->btnDisable;
    item->achivementName = title;
    item->description = text;
    item->rewardText = reward;
    item->condition = count;
    return root;
}

// The board's panel with a scrolling list of `rows` rows; fills the board's fields.
void Board(AchievementInterface* board, GameObject* canvas, const char* name, const char* titleKey,
           size_t rows) {
    // The close action captures this Ref and tests it before calling the board, instead of keeping
    // the raw pointer.
    engine::Ref<AchievementInterface> ref(board);
    // Each row takes 96 + 10 = 106 units. Three rows give a view of 318, twenty are held to five
    // rows or 530, and an empty list still gets the height of one.
    const float shown = static_cast<float>(std::clamp<size_t>(rows, 1, kRowsShown)) * (kRow.y + kRowSpacing);
    const Vec2 viewSize{kViewWidth, shown};
    // The extra 120 units frame the list: with the view 36 below the middle, 96 remain above it
    // for the title and 24 below.
    GameObject* panel = RewardPanelParts::Popup(name, canvas, {kPanelWidth, shown + 120}, titleKey, [ref] {
        if (ref)
            ref->OnClose();
    });
    // The bar at the list's right shows that there is more than the rows in view.
    engine::ScrollRect* scroll = SceneParts::ScrollView(panel, {0, -36, 0}, viewSize, kRow.x / 2 + 8);
    // The list is as tall as its rows, from the top of the view down; rows are made and destroyed
    // by the board, always one per record.
    const float height = static_cast<float>(rows) * (kRow.y + kRowSpacing);
    // Never shorter than the view, so a short list still starts at the top. Twenty rows give 2120.
    GameObject* content = SceneParts::Place("Content", scroll->viewportObject(), {0, 0, 0},
                                            {kRow.x, std::max(height, viewSize.y)});
    // Anchor and pivot both sit at the top centre, so extra height extends downwards from the
    // view's upper edge.
    content->transform().anchorMin = content->transform().anchorMax = {0.5f, 1};
    content->transform().pivot = {0.5f, 1};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    column->childAlignment = engine::Text::Alignment::UpperCenter;
    scroll->content = content;
    // The board is given the panel's parent, not the panel itself, so showing or hiding it covers
    // everything Popup placed there.
    board->AchievementBoard = panel->parent();
    board->Content = content;
}

}  // namespace

GameObject* BuildAchievementRow(GameObject* parent) {
    return Row(parent, art::IconPainter::kTrophy);
}

GameObject* BuildQuestRow(GameObject* parent) {
    return Row(parent, art::IconPainter::kStar);
}

AchievementInterface* BuildAchievementBoard(GameObject* controllers, GameObject* canvas,
                                            std::function<void()> coinBurst) {
    auto* board = GameObject::Create("Achievements", controllers)->AddComponent<AchievementInterface>();
    board->achivement = RewardData::DefaultAchievements();
    board->AchivementPrefab = BuildAchievementRow;
    board->coinExplosion = std::move(coinBurst);
    // The records must be assigned before this call, because their number sets the list's height.
    Board(board, canvas, "AchievementBoard", "achievements", board->achivement.size());
    return board;
}

DailyQuest* BuildQuestBoard(GameObject* controllers, GameObject* canvas, std::function<void()> coinBurst) {
    auto* board = GameObject::Create("DailyQuests", controllers)->AddComponent<DailyQuest>();
    board->achivement = RewardData::DefaultQuests();
    board->AchivementPrefab = BuildQuestRow;
    board->coinExplosion = std::move(coinBurst);
    // Sized for one day's quests, not for the whole pool assigned above.
    Board(board, canvas, "QuestBoard", "daily_quests", DailyQuest::kQuestsADay);
    return board;
}
