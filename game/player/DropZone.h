#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"

// A place a dragged hand card can be dropped on: a hand group (the card joins it) or the discard
// pile's drop area (the card is discarded when a discard is allowed, else it goes back). Runs before
// the card's own end of drag.
class DropZone : public engine::Component, public engine::IDropHandler {
  public:
    void OnDrop(engine::PointerEventData& e) override;
    void OnDrop(engine::GameObject* card);
    void OnCardEndDrag(engine::GameObject* card);
    // Whether the zone's container is there to take cards.
    bool canDrop(engine::GameObject* container) const;
};
