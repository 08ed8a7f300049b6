#pragma once
#include "game/player/CardDropZone.h"

// The drop zone of a spread on the table: a dragged hand card that extends the spread hits it
// (leaves the hand and joins the spread), at any time of the round; any other card goes back.
class SpreadCardDropZone : public CardDropZone {
  public:
    using CardDropZone::OnDrop;
    void OnDrop(engine::GameObject* card) override;
    void OnCardEndDrag(engine::GameObject* card) override;
};
