#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

// The settings panel of the main menu: the sound and reminder switches on toggles, the table's
// settings (the opponents' points shown at their seats or not, the animation speed normal or fast,
// the opponents' strength Normal or Expert),
// and one button per language. Choosing a language stores it, tells every localized text, and
// reloads the menu in it; the button of the stored language (and of the stored speed and strength) is
// the one that cannot be pressed, and shows that it is the one chosen: pressed in, with a check mark
// (its child "Check"). Every choice is stored at once.
class Settings : public engine::Component {
  public:
    // The panel animator's bool parameter.
    static constexpr const char* SlideIn = "slideIn";

    engine::Ref<engine::Animator> animator;
    // The full-window shade under the panel: up while the panel is in, so nothing behind it hears
    // the pointer.
    engine::Ref<engine::GameObject> shade;
    engine::Ref<engine::Toggle> audioToggle;
    engine::Ref<engine::Toggle> notificationToggle;
    // English, Hindi, Gujarati.
    std::array<engine::Ref<engine::Button>, 3> languageBtn;
    engine::Ref<engine::Toggle> opponentPointsToggle;
    // Normal, fast.
    std::array<engine::Ref<engine::Button>, 2> speedBtn;
    // The opponents' strength: Normal, Expert.
    std::array<engine::Ref<engine::Button>, 2> strengthBtn;

    // Reads the stored switch (any value but 0 is on), stores it back as 1 or 0, and shows it.
    void setupAudio();
    // The toggle changed: stores its state and shows it.
    void toggleAudio();
    // Shows the stored notifications switch (1 is on) on its toggle.
    void setupNotification();
    // The toggle changed: stores 1 or 0 under Notification and lets the notification manager apply it.
    void toggleNotification();
    // Shows a choice's button as chosen (pressed in, checked, not to be pressed) or not.
    static void ShowChosen(engine::Button* button, bool chosen);
    // Disables the button of the stored language and enables the others.
    void setLangButtons();
    // 3 Gujarati, 2 Hindi, anything else English: stored, announced, and the menu reloaded.
    void setFonts(int i);
    // Shows the stored table settings on the toggle and the speed buttons.
    void setupTable();
    // The toggle changed: stores whether the opponents' points show.
    void toggleOpponentPoints();
    // 1 fast, anything else normal: stored and shown.
    void setSpeed(int speed);
    // 1 Expert, anything else Normal: stored and shown.
    void setStrength(int strength);
    // Slides the panel in (true) or out, with its shade.
    void TogglePanel(bool state);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The sound switch turned elsewhere (the top bar's button): the toggle shows it.
    engine::Event<bool>::Subscription soundSub_;
};
