#pragma once
#include "engine/core/Component.h"
#include "engine/media/Color.h"

namespace engine {

// Something drawn in its object's rect: the base of Image and Text. raycastTarget says whether the
// event system may hit it.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
