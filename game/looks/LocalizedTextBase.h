#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// What the two localized texts share: a key looked up in the stored language, and a subscription to
// LocalizationManager::OnChangeFonts while enabled. It sits on an object with a Text. When it is
// first enabled it remembers the text's start values (its start), and every time it is enabled it
// applies the language at once (setFonts), so a panel that was hidden during a change shows the new
// language when it is shown, and no frame shows a text before it was looked up.
class LocalizedTextBase : public engine::Component {
  public:
    // Empty: the text is not looked up (only the font follows the language).
    std::string key;

    // Applies font (and size, where the text does) and then the text for the stored language.
    virtual void setFonts() = 0;
    // Looks the text up again; does nothing when key is empty.
    void setText();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Called once before the first setFonts, when the text's start values are remembered.
    virtual void Remember(const engine::Text&) {}
    engine::Text* label() const;

  private:
    bool started_ = false;
    engine::Event<>::Subscription sub_;
};
