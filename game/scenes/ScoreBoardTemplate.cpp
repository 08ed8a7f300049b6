/*
 * Builds the score panel and supplies the function that builds its rows. BuildScoreBoard makes the
 * panel's parts and stores them in a ScoreBoard component, which also receives BuildScoreRow as
 * its scorePrefab; no row is made during the build itself. A row carries a ScoreItem that points
 * at its own parts in the same way. The next-round button has two separate listeners, one for the
 * click event and one that asks BoardManager to restart.
 */
#include "game/scenes/ScoreBoardTemplate.h"
#include "game/scenes/SceneParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/table/AnimationManager.h"
#include "game/table/BoardManager.h"
#include "game/table/ScoreBoard.h"
#include "game/table/ScoreItem.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Vec2 kRowSize{1060, 145};

// The instance is looked up at the click, not when the board is built, so the board can be built
// before a BoardManager exists; with none, the click does nothing.
void RestartClicked() {
    if (BoardManager::instance)
        BoardManager::instance->OnRestartClick();
}

GameObject* BuildWinnerCelebration(GameObject* parent) {
    // Beside the balance, on its line, which counts up while it shows; its tails clear of the rows.
    GameObject* root = SceneParts::Place("Winner", parent, {330, 300, 0}, {340, 90});
    // The rays are made before the banner so that they lie behind it, as later siblings are drawn
    // on top.
    SceneParts::Picture("Rays", root, {0, 0, 0}, {300, 300}, Sprite{"glow", 1, 300, 300})->color = {
        1, 0.9f, 0.5f, 0.5f};
    SceneParts::Picture("Banner", root, {0, 0, 0}, {340, 90}, Sprite{"banner", 3, 340, 90});
    // The text keeps to the ribbon's middle, clear of its tails.
    auto* text = SceneParts::LocalizedLabel("Text", root, {0, 5, 0}, {236, 56}, 36, "you_won");
    text->bold = true;
    return root;
}

}  // namespace

GameObject* BuildScoreRow(GameObject* parent) {
    GameObject* root = SceneParts::Place("ScoreRow", parent, {0, 0, 0}, kRowSize);
    SceneParts::Picture("Back", root, {0, 0, 0}, kRowSize, Sprite{"panel", 3, kRowSize.x, kRowSize.y})
        ->color = {1, 1, 1, 0.25f};
    auto* item = root->AddComponent<ScoreItem>();

    // Ring and picture share this centre: 124 against 92 units leaves 16 units of ring showing all
    // round, and the ring is made first so that the picture lies over it.
    const Vec3 picturePos{-455, 12, 0};
    GameObject* ring = SceneParts::Place("Ring", root, picturePos, {124, 124});
    ring->AddComponent<engine::Image>()->sprite = Sprite{"ring", 0, 124, 124};
    ring->GetComponent<engine::Image>()->raycastTarget = false;
    item->outerRing = ring;
    item->userPic = SceneParts::Picture("Picture", root, picturePos, {92, 92}, Sprite{"avatar", 0, 92, 92});
    item->userName = SceneParts::Label("Name", root, picturePos + Vec3{0, -64, 0}, {200, 26}, 20);

    // Left empty for the hand. It spans x -350 to 270, between the ring, which ends at -393, and
    // the points, which start at 280.
    GameObject* cards = SceneParts::Place("Cards", root, {-40, 0, 0}, {620, 136});
    item->cards = cards;

    item->pointsText = SceneParts::Label("Points", root, {340, -6, 0}, {120, 44}, 34, "0");
    // Stands above the points: its rect ends at y 25 and theirs at 16, so both can show together.
    // The ScoreItem gets the object, not its Text.
    GameObject* tonk = SceneParts::Place("Tonk", root, {340, 42, 0}, {120, 34});
    auto* tonkText = tonk->AddComponent<engine::Text>();
    tonkText->text = "Tonk";
    SceneParts::Localize(tonkText, "Tonk");
    tonkText->fontSize = 24;
    tonkText->bold = true;
    tonkText->color = ScenePalette::kGold;
    item->tonkText = tonk;

    item->coinText = SceneParts::Label("Coins", root, {460, 0, 0}, {150, 48}, 32, "0");
    item->coinText->bold = true;
    return root;
}

GameObject* BuildScoreBoard(GameObject* parent) {
    GameObject* root = SceneParts::Place("ScoreBoard", parent, {0, 0, 0}, {1280, 720});
    auto* board = root->AddComponent<ScoreBoard>();
    board->scorePrefab = BuildScoreRow;

    // The panel catches every hit so the table under it is out of reach.
    GameObject* panel = SceneParts::Place("Panel", root, {0, 0, 0}, {1280, 720});
    panel->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    // The component sits on root but refers to this child, so the panel can be switched off while
    // the ScoreBoard's own object stays active.
    board->scoreBoard = panel;
    SceneParts::Picture("Frame", panel, {0, 0, 0}, {1140, 690}, Sprite{"panel", 1, 1140, 690});

    GameObject* balance = SceneParts::Place("Balance", panel, {0, 300, 0}, {360, 56});
    SceneParts::Picture("Chip", balance, {-100, 0, 0}, {48, 48}, Sprite{"chip", 0, 48, 48});
    board->userCoins = SceneParts::Label("Coins", balance, {60, 0, 0}, {260, 50}, 34);
    // Left alignment keeps the number 6 units after the chip (from -76 to -70) however many digits
    // it has.
    board->userCoins->alignment = engine::Text::Alignment::MiddleLeft;
    board->userCoins->color = ScenePalette::kGold;

    // Two rows or three, from just under the balance down, a row's spacing apart from it as from
    // each other: from the balance's lower edge (y 272) to above the result line.
    constexpr float kRowSpacing = 12;
    // The top comes to 300 - 28 - 12 = 260 and the bottom to -224, just above the result line's
    // upper edge at -229. Three rows with two gaps need 3 * 145 + 2 * 12 = 459 of the 484, so a
    // fourth would not fit.
    constexpr float kTop = 300 - 56 / 2 - kRowSpacing, kHeight = 484;
    GameObject* content =
        SceneParts::Place("Content", panel, {0, kTop - kHeight / 2, 0}, {kRowSize.x, kHeight});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    column->childAlignment = engine::Text::Alignment::UpperCenter;
    board->content = content;

    // How the round ended, in one line between the rows and the next-round button.
    board->resultText =
        SceneParts::Localize(SceneParts::Label("Result", panel, {0, -250, 0}, {1040, 42}, 24), "");
    board->resultText->color = ScenePalette::kGold;

    GameObject* next = SceneParts::Place("NextRound", panel, {0, -302, 0}, {280, 64});
    auto* nextImage = next->AddComponent<engine::Image>();
    nextImage->sprite = Sprite{"button", 0, 280, 64};
    auto* button = next->AddComponent<engine::Button>();
    auto* clicks = next->AddComponent<AnimationManager>();
    // The handler tests this Ref before using it, so if it is empty only the click event is
    // skipped; the restart is a listener of its own.
    engine::Ref<AnimationManager> clickRef = clicks;
    button->onClick.AddListener([clickRef] {
        if (clickRef)
            clickRef->OnButtonClickEvent();
    });
    button->onClick.AddListener(&RestartClicked);
    SceneParts::LocalizedLabel("Text", next, {0, 0, 0}, {260, 60}, 30, "next_round")->bold = true;
    board->nextRound = next;

    // Made last in the panel so that it is drawn over the frame and the rows.
    board->userWinnerAnimation = BuildWinnerCelebration(panel);
    return root;
}
