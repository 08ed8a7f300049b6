#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

// The settings panel of the main menu: the sound switch on a toggle and one button per language.
// Choosing a language stores it, tells every localized text, and reloads the menu in it; the
// button of the stored language is the one that cannot be pressed.
class Settings : public engine::Component {
  public:
    // The panel animator's bool parameter.
    static constexpr const char* SlideIn = "slideIn";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Toggle> audioToggle;
    // English, Hindi, Gujarati.
    std::array<engine::Ref<engine::Button>, 3> languageBtn;

    // Reads the stored switch (any value but 0 is on), stores it back as 1 or 0, and shows it.
    void setupAudio();
    // The toggle changed: stores its state and shows it.
    void toggleAudio();
    // Disables the button of the stored language and enables the others.
    void setLangButtons();
    // 3 Gujarati, 2 Hindi, anything else English: stored, announced, and the menu reloaded.
    void setFonts(int i);
    // Slides the panel in (true) or out.
    void TogglePanel(bool state);

  protected:
    void Start() override;
};
