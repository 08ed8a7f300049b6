#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/Enums.h"

// Runs the main menu: the two mode panels with their slide, the four quick starts and the custom
// table, the coin check with its notice, the back key's double press that leads to the exit, the
// try-more-apps popup, and the coin burst shown when a reward is claimed. The choice reaches the
// table through the round controller's mode and betCoins and the dealer's noOfPlayer, which outlive
// the scene change. A scene singleton: a second copy destroys itself.
class MenuBehavior : public engine::Component {
  public:
    // Seconds within which a second press of the back key leads to the exit.
    static constexpr double kExitWindow = 3;
    static constexpr double kCoinExplosionSeconds = 2;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kPanelCloseSeconds = 0.075;
    // Where menuContent slides to when the Knock or the NoKnock panel opens.
    static constexpr float kKnockSlideX = -105, kNoKnockSlideX = -675;
    static constexpr const char* kExitToastKey = "exit_toast";

    // A table asked for before the menu showed (the command line): started by the first menu
    // that starts, once a language is stored, through SceneConfig like a quick start.
    struct QuickStart {
        Enums::GameMode mode = Enums::GameMode::Knock;
        int players = 3;
        int boot = 0;  // 0: the boot value for the balance
    };
    static inline std::optional<QuickStart> pendingQuickStart;

    static inline engine::Ref<MenuBehavior> instance;

    engine::Ref<engine::CanvasGroup> TryMoreAppsPopUp;
    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::GameObject> CoinExplosion;
    engine::Ref<engine::GameObject> menuContent;
    engine::Ref<engine::GameObject> KnockOption;
    engine::Ref<engine::GameObject> NoKnockOption;
    engine::Ref<engine::GameObject> freeCoins;
    // Back-key presses counted within the exit window.
    int exitCount = 0;

    // The mode buttons: 1 Knock, 2 NoKnock. Opens its panel (closing the other), or closes it.
    void OnModeButtonClick(int choice);
    // The start buttons 1 to 4 (Knock or NoKnock, 2 or 3 players), 5 the custom table, 10 the exit.
    void OnClick(int choice);
    // Checks the coins (the notice when they are 0 or below betAmt), stores the choice and loads the
    // table; betAmt 0 plays for the boot value of the balance.
    void SceneConfig(Enums::GameMode mode, int noPlayer, int betAmt);
    // The boot value for the player's coins.
    static int chooseBootValue();
    // Shows the coin burst for 2 s.
    void ShowCoinExplosion();
    // The exit flow: the try-more-apps popup, or quitting.
    void DoExit();
    // Shows or hides the try-more-apps popup: alpha, taps and hits together.
    void ShowTryMoreApps(bool shown);
    bool tryMoreAppsShown() const;
    // Whether a reset of exitCount is pending.
    bool exitResetPending() const { return exitReset_.running(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnBackKey();
    engine::Routine ResetExitCount();
    engine::Routine SlideMenu(float targetX);
    engine::Routine HidePanelAfterClose(engine::Ref<engine::GameObject> panel);
    engine::Routine StopCoinExplosion();
    engine::Routine StartWhenLanguageChosen();

    engine::Event<>::Subscription backSub_;
    engine::Event<bool>::Subscription onlineSub_;
    engine::Coroutine exitReset_;
    engine::Coroutine slide_;
    engine::Coroutine explosion_;
    // Where menuContent rests with no mode panel open.
    float homeX_ = 0;
};
