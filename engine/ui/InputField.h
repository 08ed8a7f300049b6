#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text entry. A click focuses it (one field at a time: InputField::focused); while focused
// the backend feeds typed text, backspace and enter through the static TypeText / Backspace / Submit.
// The text is shown in textComponent; the placeholder is shown only while the text is empty.
// characterLimit counts UTF-8 code points (0 = no limit); invalid UTF-8 and control characters in
// typed input are dropped. Pressing anywhere outside the focused field ends the edit.
class InputField : public Component, public IPointerClickHandler {
  public:
    // The field receiving typed text, or null. The backend starts text input while it is set.
    static inline Ref<InputField> focused;

    int characterLimit = 0;
    bool interactable = true;
    Ref<Text> placeholder;
    Ref<Text> textComponent;
    UiEvent<const std::string&> onValueChanged;
    // Raised with the text when an edit ends: Submit, a press elsewhere, or the field losing focus.
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to characterLimit) and raises onValueChanged when it changed.
    void SetText(const std::string& utf8);
    void SetTextWithoutNotify(const std::string& utf8);
    bool isFocused() const { return focused == this; }
    // Takes focus when active, enabled and interactable; returns whether it did.
    bool ActivateInputField();
    // Ends the edit (raising onEndEdit) if this field has focus.
    void DeactivateInputField();
    void OnPointerClick(PointerEventData& e) override;

    // Text input for the focused field (what the backend calls); ignored when nothing has focus.
    static void TypeText(const std::string& utf8);
    static void Backspace();
    // Enter: ends the edit of the focused field.
    static void Submit();
    // Called by the event system on every press: a press outside the focused field ends its edit.
    static void PointerPressedOn(GameObject* hit);

    // Number of UTF-8 code points in s (each invalid byte counts as one).
    static int CodePointCount(const std::string& s);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { RefreshDisplay(); }

  private:
    // Appends as much of the typed text as the limit allows; returns whether anything changed.
    bool Append(const std::string& utf8);
    void RefreshDisplay();
    static InputField* FocusedLive();

    std::string text_;
};

}  // namespace engine
