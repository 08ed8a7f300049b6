#pragma once
#include "engine/media/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Draws a sprite over its object's rect, tinted by color. With no sprite and a colour it draws a
// plain rectangle; with no sprite and preserve off and alpha 0 it is an invisible hit area.
class Image : public Graphic {
  public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    Sprite sprite;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1 of the picture shown when fillMethod is not None
    // 0..1: the picture is drawn once more on top, added as light at this share of its own colours,
    // so it brightens within its own shape (a button under the mouse).
    float lighten = 0;
};

}  // namespace engine
