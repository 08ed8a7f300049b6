#include "game/player/CardDropZone.h"

#include "game/player/Draggable.h"
#include "game/player/User.h"

void CardDropZone::OnDrop(engine::PointerEventData& e) {
    engine::GameObject* card = e.pointerDrag.get();
    Draggable* d = card ? card->GetComponent<Draggable>() : nullptr;
    // Only a card picked up from the hand is dropped here.
    if (!d || !d->dragging())
        return;
    OnDrop(card);
}

bool CardDropZone::canDrop(engine::GameObject* container) const {
    return container && !container->destroyRequested() && container->activeInHierarchy();
}

void CardDropZone::PutBack(engine::GameObject* card, engine::GameObject* place, int index) {
    if (!place || place->destroyRequested())
        place = User::instance ? User::instance->handCard.get() : nullptr;
    if (!place)
        return;
    card->SetParent(place, false);
    card->SetSiblingIndex(index);
}
