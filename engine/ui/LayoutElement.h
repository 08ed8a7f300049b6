#pragma once
#include "engine/core/Component.h"

namespace engine {

// How a child takes part in its parent's layout group. ignoreLayout takes it out (it keeps its own
// position); preferred sizes of 0 or less mean "use the rect's size".
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace engine
