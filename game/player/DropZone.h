#pragma once
#include "game/player/CardDropZone.h"

// A place a dragged hand card can be dropped on: a hand group (the card joins it) or the discard
// pile's drop area (the card is discarded when a discard is allowed, else it goes back). Runs before
// the card's own end of drag.
class DropZone : public CardDropZone {
  public:
    using CardDropZone::OnDrop;
    void OnDrop(engine::GameObject* card) override;
    void OnCardEndDrag(engine::GameObject* card) override;
};
