#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

// Makes toggles that name it as their group behave as one choice: at most one is on. Toggles join by
// setting their `group`.
class ToggleGroup : public Component {
  public:
    // Whether the toggle that is on may be clicked off, leaving none on.
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off (each raising its onValueChanged).
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
};

}  // namespace engine
