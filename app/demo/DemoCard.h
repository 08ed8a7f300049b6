#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

// A card of the demo hand: a tap lifts it by 40 units (another tap puts it back), a drag carries it
// above everything and drops it into the row under the pointer, at the place the pointer shows, or
// back into its own row when dropped elsewhere.
class DemoCard : public engine::Component,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    static constexpr float kLift = 40;

    std::vector<engine::Ref<engine::GameObject>> rows;  // where cards may be dropped
    engine::Ref<engine::GameObject> dragLayer;          // carries the card while dragged
    engine::Ref<engine::GameObject> face;               // the drawn part, moved when lifted
    bool lifted = false;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  private:
    void SetLifted(bool on);
    static void MarkDirty(engine::GameObject* row);

    engine::Ref<engine::GameObject> home_;
    engine::Vec2 grab_;
};
