#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The table's slide-in menu and its quit confirmation. The menu button slides the menu out and
// back (every table starts with it closed); the back key, or the menu's quit button, opens the
// confirmation, which warns that the boot value already staked is lost while a round is being
// played (once it has been settled nothing is lost, and the plain question is asked). Game time stands still
// while the confirmation is up; Yes goes back to the main menu, No back to the game.
class GameSettings : public engine::Component {
  public:
    static constexpr const char* kSlideParameter = "SlideIn";
    static constexpr const char* kQuitSureKey = "quit_sure";
    static constexpr const char* kLostBootBeforeKey = "quit_lost_boot_before";
    static constexpr const char* kLostBootAfterKey = "quit_lost_boot_after";

    // The menu is out; false at start and on every new table.
    static inline bool slideIn = false;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> settinButtonImage;
    engine::Sprite slideInImg;
    engine::Sprite slideOutImg;
    engine::Ref<engine::GameObject> Overlay;
    engine::Ref<engine::Text> warningText;
    // The quit confirmation panel.
    engine::Ref<engine::GameObject> exit;

    // The menu button: slides the menu out or back.
    void Toggle();
    // Sets the warning for the round counter and stops game time.
    void OnExitClick();
    // Shows the confirmation and runs OnExitClick (the back key and the menu's quit button).
    void OpenQuitPanel();
    // Yes: game time runs again, the turn and the stake are cleared and the main menu loads.
    void DoConfirmQuitYes();
    // No: game time runs again (the panel's No button also hides the panel).
    void DoConfirmQuitNo();
    // The warning of OnExitClick for a round counter and a boot value, in the stored language;
    // roundOver: this table's round has been settled, so leaving loses nothing.
    static std::string WarningText(int round, int boot, bool roundOver = false);
    // This table's round has ended (settled or being settled).
    static bool RoundOver();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnBackKey();
    engine::Event<>::Subscription backSub_;
};
