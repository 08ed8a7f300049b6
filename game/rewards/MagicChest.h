#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/Color.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/settings/EconomyData.h"

// The magic chest of the main menu: a ladder of six stages, each a wait in minutes and a prize.
// The current stage counts down in real seconds while the menu is shown; the seconds already waited
// outlive leaving the menu for a game (not a restart of the app). When the wait is over the chest is
// full; collecting pays the prize and moves up the ladder (the last stage repeats). The coins and the
// stored next stage are written in one store transaction, so the chest never pays a stage twice nor
// loses a paid one. The daily quests send the stored stage back to the first on a new day. A scene
// singleton: a second copy destroys itself.
class MagicChest : public engine::Component {
  public:
    static constexpr int kStages = EconomyData::kChestStages;
    static constexpr const char* LastTimerCollect = "lastTimerCollect";
    // Game seconds from a collection to the window closing.
    static constexpr double kCloseSeconds = 2;

    static inline engine::Ref<MagicChest> instance;
    // Whole seconds waited in the current stage; 0 when the app starts and after each collection.
    static inline int elapsedTime = 0;

    // The current stage (0 to 5), read from the store when the chest is made.
    int lastCollectTime = 0;
    // Full and not yet collected.
    bool canCollect = false;
    // The ladder, from the economy's data (economy.json): each stage's prize in coins and wait in
    // minutes.
    std::vector<int> rewards = EconomyData::Default().chestCoins;
    std::vector<int> minitue = EconomyData::Default().chestMinutes;
    // The current stage item's highlight.
    engine::Color currentColor = engine::Color::Rgba8(0, 255, 240, 255);

    // The chest window.
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Image> chest;
    engine::Sprite chestFull, chestEmpty;
    // One item per stage, each with the texts "Timer/text" and "Coins/text".
    std::vector<engine::Ref<engine::GameObject>> rewardsGameObj;
    // The countdown (its child text "text" shows the time left) and the collect control (its "text"
    // shows the prize).
    engine::Ref<engine::GameObject> TimerButon, collectButton;
    // The window's collect and close controls.
    engine::Ref<engine::GameObject> collectWindowButton, closeWindowButton;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::ParticleBurst> coinExplosion;

    // Pays the full chest and starts the next stage; does nothing unless the chest is full.
    void OnCollectTreaure();
    // The stage's time left as the countdown shows it: "{minutes:00}:{seconds:00}".
    static std::string TimeText(int seconds);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void BegainTimer();
    engine::Routine bieginTimer(int minutes);
    void timeTick(int time);
    void OnTressureChestFull();
    // Closes the window a little after a collection.
    engine::Routine ShowAd();
    // The text at `path` below an object, if any.
    static engine::Text* TextAt(const engine::Ref<engine::GameObject>& object, const char* path);

    engine::Coroutine countdown_;
    engine::Coroutine closing_;
};
