/*
 * Holds the steps common to the zones that accept a dragged hand card. The pointer overload of
 * OnDrop filters the event and forwards the card to the zone's own OnDrop, which can use BeginDrop
 * to note the starting place and PutBack to return there.
 */
#include "game/player/CardDropZone.h"

#include "game/player/Draggable.h"
#include "game/player/User.h"
#include "game/settings/SoundManager.h"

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
    // The index counts among the new parent's children, so it is set after the parent.
    card->SetSiblingIndex(index);
}

std::optional<CardDropZone::Drop> CardDropZone::BeginDrop(engine::GameObject* card) {
    Draggable* d = card ? card->GetComponent<Draggable>() : nullptr;
    User* user = User::instance.get();
    if (!d || !user)
        return std::nullopt;
    SoundManager::PlaySound(Enums::Sound::CardPut);
    // The old place is recorded here, before the zone moves the card, so that PutBack can use it.
    return Drop{d, user, d->siblingIndex, d->parentToReturnTo};
}
