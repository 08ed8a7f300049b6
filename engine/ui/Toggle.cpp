/*
 * Switches a toggle's state and keeps a list of the enabled toggles, from which a group finds its
 * members. A click goes through Press to SetIsOn, which stores and shows the state, lets the group
 * turn the others off, and raises the event last. Listeners therefore see the group already
 * settled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// Enabled toggles, so a group can find its members without owning them.
std::vector<Ref<Toggle>>& Enabled() {
    static std::vector<Ref<Toggle>> toggles;
    return toggles;
}

const bool kStaticsReset = Statics::Register([] { Enabled().clear(); });

}  // namespace

void Toggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    SetIsOnWithoutNotify(on);
    // The group turns other toggles off, which runs their listeners, and one of those may destroy
    // this toggle. The reference tells whether it still exists.
    Ref<Toggle> self = this;
    if (on && group)
        group->NotifyToggleOn(this);
    if (self)
        onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic)
        graphic->SetActive(isOn_);
}

bool Toggle::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

bool Toggle::Press() {
    if (!IsInteractable())
        return false;
    if (isOn_ && group && !group->allowSwitchOff)
        return false;  // the group's choice stays made
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerClick(PointerEventData&) {
    Press();
}

std::vector<Toggle*> Toggle::InGroup(const ToggleGroup* g) {
    std::vector<Toggle*> out;
    for (auto& ref : Enabled())
        if (Toggle* t = ref.get(); t && t->group == g)
            out.push_back(t);
    return out;
}

void Toggle::OnEnable() {
    Enabled().emplace_back(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    // Dead references are dropped along with this toggle's own entry.
    std::erase_if(Enabled(), [this](const Ref<Toggle>& r) { return !r || r == this; });
}

}  // namespace engine
