/*
 * Turns members off one by one through Toggle::SetIsOn, so each change raises that toggle's event,
 * and finds the members afresh on each call.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Held as references because a listener run by SetIsOn may destroy a toggle later in the list.
    std::vector<Ref<Toggle>> others;
    for (Toggle* t : Toggle::InGroup(this))
        if (t != toggle)
            others.emplace_back(t);
    for (auto& t : others)
        if (t)
            t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Toggle::InGroup(this))
        if (t->isOn())
            on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    std::vector<Ref<Toggle>> members;
    for (Toggle* t : Toggle::InGroup(this))
        members.emplace_back(t);
    for (auto& t : members)
        if (t)
            t->SetIsOn(false);
}

}  // namespace engine
