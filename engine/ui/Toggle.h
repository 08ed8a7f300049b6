#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch. A click (or Press) flips it when it is active, enabled, interactable and not inside
// a non-interactable CanvasGroup; the graphic (a checkmark object) is shown only while it is on. In a
// ToggleGroup, turning one on turns the others off, and the last one on cannot be clicked off unless
// the group allows it.
class Toggle : public Component, public IPointerClickHandler {
  public:
    bool interactable = true;
    Ref<GameObject> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; raises onValueChanged (and updates the group) when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Clicks the toggle as a finger would; returns whether it reacted.
    bool Press();
    bool IsInteractable() const;
    void OnPointerClick(PointerEventData& e) override;

    // Every active, enabled toggle that belongs to the group, in the order they were enabled.
    static std::vector<Toggle*> InGroup(const ToggleGroup* group);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fields may be wired after the component was added: show the state again before the first frame.
    void Start() override { ShowGraphic(); }

  private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine
