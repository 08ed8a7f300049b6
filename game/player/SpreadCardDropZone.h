#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"

// The drop zone of a spread on the table: a dragged hand card that extends the spread hits it
// (leaves the hand and joins the spread), at any time of the round; any other card goes back.
class SpreadCardDropZone : public engine::Component, public engine::IDropHandler {
  public:
    void OnDrop(engine::PointerEventData& e) override;
    void OnDrop(engine::GameObject* card);
    void OnCardEndDrag(engine::GameObject* card);
    bool canDrop(engine::GameObject* container) const;
};
