/*
 * Keeps editable UTF-8 text and routes typing to the single field held in the shared focused
 * reference. Both setting text and typing go through Append, which filters the input, so text_
 * holds only valid, complete sequences without ASCII control characters. The static input calls
 * look the field up through FocusedLive first and do nothing when there is none.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

const bool kStaticsReset = Statics::Register([] { InputField::focused = nullptr; });

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid, complete one.
size_t SequenceLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = cp << 6 | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length, so C0 80, which decodes to 0 in two bytes, fails against 0x80.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

}  // namespace

int InputField::CodePointCount(const std::string& s) {
    int count = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = SequenceLength(s, i);
        // An invalid byte counts as one and advances by one, so the loop always ends.
        i += n ? n : 1;
        ++count;
    }
    return count;
}

void InputField::SetText(const std::string& utf8) {
    std::string before = text_;
    SetTextWithoutNotify(utf8);
    // Compared after filtering and limiting, so input that reduces to the same text raises
    // nothing.
    if (text_ != before)
        onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& utf8) {
    text_.clear();
    Append(utf8);
    RefreshDisplay();
}

bool InputField::Append(const std::string& utf8) {
    int count = CodePointCount(text_);
    bool changed = false;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = SequenceLength(utf8, i);
        if (n == 0) {
            ++i;  // an invalid byte is dropped
            continue;
        }
        bool control = n == 1 && (static_cast<unsigned char>(utf8[i]) < 0x20 || utf8[i] == 0x7F);
        if (!control) {
            // The limit counts code points, not bytes, and zero or less means no limit. Whatever
            // fits is kept and the rest is cut off.
            if (characterLimit > 0 && count >= characterLimit)
                break;
            text_.append(utf8, i, n);
            ++count;
            changed = true;
        }
        i += n;
    }
    return changed;
}

void InputField::RefreshDisplay() {
    if (textComponent)
        textComponent->text = text_;
    if (placeholder)
        placeholder->gameObject()->SetActive(text_.empty());
}

bool InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled() || !CanvasGroup::InteractableAt(gameObject()))
        return false;
    if (isFocused())
        return true;
    // The previous field gives up focus first, so its onEndEdit runs before this one takes over.
    if (InputField* other = FocusedLive())
        other->DeactivateInputField();
    focused = this;
    return true;
}

void InputField::DeactivateInputField() {
    if (!isFocused())
        return;
    // Cleared before the event, so a handler may focus another field without that being undone
    // here.
    focused = nullptr;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnEnable() {
    RefreshDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

InputField* InputField::FocusedLive() {
    InputField* f = focused.get();
    if (f && !f->isActiveAndEnabled()) {
        // Focus on an inactive or disabled field is dropped here without raising onEndEdit.
        focused = nullptr;
        return nullptr;
    }
    return f;
}

void InputField::TypeText(const std::string& utf8) {
    InputField* f = FocusedLive();
    // Append returns false when nothing was added, as when the field is full, and then no change
    // is raised.
    if (f && f->Append(utf8)) {
        f->RefreshDisplay();
        f->onValueChanged.Invoke(f->text_);
    }
}

void InputField::Backspace() {
    InputField* f = FocusedLive();
    if (!f || f->text_.empty())
        return;
    // Step back over continuation bytes to the start of the last code point.
    size_t end = f->text_.size() - 1;
    // For C3 A9, end starts on A9, steps back to C3, and the erase removes both bytes.
    while (end > 0 && (static_cast<unsigned char>(f->text_[end]) & 0xC0) == 0x80)
        --end;
    f->text_.erase(end);
    f->RefreshDisplay();
    f->onValueChanged.Invoke(f->text_);
}

void InputField::Submit() {
    if (InputField* f = FocusedLive())
        f->DeactivateInputField();
}

void InputField::PointerPressedOn(GameObject* hit) {
    InputField* f = FocusedLive();
    // A press that hits nothing (null) also ends the edit.
    if (f && !(hit && hit->IsChildOf(f->gameObject())))
        f->DeactivateInputField();
}

}  // namespace engine
