#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/HoverEase.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Shows a glow picture (an outline, a ring) while a hovering mouse is over the object, or a child of
// it, and the object can be used now; it eases in and out, and the glow's object is inactive while
// unlit. It can lighten a picture instead, as a button does its own (a check box's box). Nothing
// shows during a drag. For controls that are not buttons: cards, piles, toggles.
class HoverGlow : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    // The picture that glows; its colour's alpha is the full glow.
    Ref<Image> glow;
    // A picture that lightens by up to `light` of its colours (Image::lighten).
    Ref<Image> lit;
    float light = 0.28f;
    // Whether the object can be used now; unset: always.
    std::function<bool()> usable;
    HoverEase ease;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    // Whether the glow is wanted now (under the mouse, usable, no drag).
    bool Wanted() const;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    Routine Fade();
    void Apply();

    Coroutine fading_;
    float fullAlpha_ = 1;
};

}  // namespace engine
