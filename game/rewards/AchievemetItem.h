#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/Achievement.h"

// One row of an achievement or quest board: the record's title and description, its reward, the
// stored count against the target, and the claim control. It reads its counter from the store when
// set up (starting the counter when it was never stored, and capping a count beyond the target),
// and pays its reward once: the coins and the claimed flag are written in one store transaction.
// A new row (its template) shows the claim control not clickable, in its btnDisable picture.
class AchievemetItem : public engine::Component {
  public:
    AchievementSystem::Achievement achivemet;
    int id = 0;
    std::string nameId;
    int reward = 0;
    // The count read from the store.
    int progress = 0;
    bool isDone = false;
    bool isClaimed = true;

    engine::Ref<engine::Text> achivementName, description, rewardText, condition;
    // The claim control, its picture and its text.
    engine::Ref<engine::Button> claim;
    engine::Ref<engine::Image> claimImage;
    engine::Ref<engine::Text> claimText;
    engine::Sprite btnEnable, btnDisable;
    engine::Ref<engine::Image> icon;
    // Run after a reward is paid (the board's coin burst).
    std::function<void()> onClaimed;

    // Fills the row from achivemet and the stored counter.
    void setUpAchivement();
    // Pays the reward once the row is done and not yet claimed.
    void claimAchivement();

    // Stores the counter text with count value and this row's isClaimed under id.
    void saveValue(const std::string& id, int value);
    std::string getValueFromId(const std::string& id) const;
    void saveValue(int id, int value);
    std::string getValueFromId(int id) const;

  private:
    void ShowClaimedLook();
    // The claim control's text from the string table.
    void SetClaimText(const char* key);

    bool listening_ = false;
};
