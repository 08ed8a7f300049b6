/*
 * Puts the rewards' buttons on the menu first, then builds the panels and binds the buttons that
 * open them. The wheel opens through OpenWheel and the two boards through the OpenBoard template,
 * while the chest builder is handed an empty slot in the button row. The click handlers hold
 * engine::Ref handles to the controllers that the panel builders return, so a panel has to be
 * built before its button can be bound.
 */
#include "game/scenes/RewardsMenuTemplate.h"

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "game/rewards/AchievementInterface.h"
#include "game/rewards/DailyQuest.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/rewards/IAPManager.h"
#include "game/scenes/AchievementBoardTemplate.h"
#include "game/scenes/ChestPanelTemplate.h"
#include "game/scenes/RewardPanelParts.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/WheelPanelTemplate.h"

using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// The button centres on either side of the title stand 200 apart (320 and 520), so a width of 180
// leaves a gap of 20.
constexpr Vec2 kButton{180, 64};
// Below the top bar, beside the title, above the mode row (whose panels reach up to y 190).
constexpr float kRowY = 212;

// A button with a picture on its left and a text of the string table beside it.
engine::Button* PictureButton(const char* name, GameObject* canvas, float x, int colour, Sprite picture,
                              const char* key) {
    GameObject* root = SceneParts::Place(name, canvas, {x, kRowY, 0}, kButton);
    root->AddComponent<engine::Image>()->sprite = Sprite{"button", colour, kButton.x, kButton.y};
    // A 54-unit picture spans x -83 to -29 and the text starts at -28, so a wider picture would
    // run under the text.
    SceneParts::Picture("Picture", root, {-56, 2, 0}, {picture.width, picture.height}, picture);
    engine::Text* label = SceneParts::LocalizedLabel("Text", root, {26, 2, 0}, {108, 50}, 26, key);
    label->bold = true;
    return root->AddComponent<engine::Button>();
}

template <class Board>
void OpenBoard(const engine::Ref<Board>& board) {
    // OnClose is called only while the board object is inactive; a missing controller or board, or
    // one already up, is left alone.
    if (board && board->AchievementBoard && !board->AchievementBoard->activeSelf())
        board->OnClose();
}

}  // namespace

void BuildRewardsMenu(GameObject* controllers, GameObject* canvas, std::function<void()> coinBurst) {
    controllers->AddComponent<IAPManager>();
    // The buttons first, so that every panel opened from them covers them all.
    GameObject* buttons = SceneParts::Place("RewardsButtons", canvas, {0, 0, 0}, {0, 0});
    buttons->transform().Stretch();
    engine::Button* wheelButton = PictureButton("WheelButton", buttons, -520, art::UiPainter::kButtonPurple,
                                                Sprite{"wheel", 0, 54, 54}, "menu_wheel");
    GameObject* chestSlot = SceneParts::Place("ChestSlot", buttons, {-320, kRowY, 0}, kButton);
    engine::Button* questsButton =
        PictureButton("QuestsButton", buttons, 320, art::UiPainter::kButtonOrange,
                      Sprite{"icon", art::IconPainter::kStar, 46, 46}, "menu_quests");
    engine::Button* achievementsButton =
        PictureButton("AchievementsButton", buttons, 520, art::UiPainter::kButtonGreen,
                      Sprite{"icon", art::IconPainter::kTrophy, 46, 46}, "menu_achievements");

    engine::Ref<FortuneWheelManager> wheel = BuildWheelPanel(controllers, canvas);
    RewardPanelParts::OnClick(wheelButton, [wheel] { OpenWheel(wheel.get()); });
    BuildMagicChest(controllers, chestSlot, canvas);
    // coinBurst is copied here, not moved, because the achievement board below needs it too.
    engine::Ref<DailyQuest> quests = BuildQuestBoard(controllers, canvas, coinBurst);
    RewardPanelParts::OnClick(questsButton, [quests] { OpenBoard(quests); });
    engine::Ref<AchievementInterface> achievements = BuildAchievementBoard(controllers, canvas, coinBurst);
    RewardPanelParts::OnClick(achievementsButton, [achievements] { OpenBoard(achievements); });
}
