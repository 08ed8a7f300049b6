/*
 * Settles what happens when a dragged card is let go on a spread. OnDrop marks this zone as the
 * card's taker and hands over to OnCardEndDrag, which moves a fitting card from hand to spread or
 * puts it back at its old index.
 */
#include "game/player/SpreadCardDropZone.h"

#include "engine/core/Debug.h"
#include "engine/ui/LayoutGroup.h"
#include "game/player/Draggable.h"
#include "game/player/User.h"
#include "game/table/SpreadCardsGroup.h"

void SpreadCardDropZone::OnDrop(engine::GameObject* card) {
    Draggable* d = card ? card->GetComponent<Draggable>() : nullptr;
    if (!d)
        return;
    d->saveDraggableParent(gameObject());
    OnCardEndDrag(card);
}

void SpreadCardDropZone::OnCardEndDrag(engine::GameObject* card) {
    std::optional<Drop> drop = BeginDrop(card);
    if (!drop)
        return;
    Draggable* d = drop->drag;
    User* user = drop->user;
    const int oldIndex = drop->oldIndex;
    engine::Ref<engine::GameObject> oldPlace = drop->oldPlace;
    SpreadCardsGroup* spread = GetComponent<SpreadCardsGroup>();

    bool hit = false;
    if (canDrop(gameObject())) {
        engine::Debug::Log("You can drop cards here");
        // A hit is taken whenever the card fits, in any player's turn.
        if (spread && user->inHand(card) && spread->isRequired(card)) {
            user->removeAllSelectedCards();
            user->removeCard(card);
            spread->addCard(card);
            hit = true;
        } else if (spread && user->inHand(card)) {
            User::Refuse("toast_not_a_hit");
        }
    } else {
        engine::Debug::Log("Did not get in any condition");
    }
    if (!hit)
        PutBack(card, oldPlace.get(), oldIndex);
    // Cleared after the move: if the handle is switched off while the card changes place,
    // Draggable::OnDisable finds the mark still set and leaves the card there.
    d->saveDraggableParent(nullptr);
    user->removeAllSelectedCards();
    d->RestoreRaycast();
    if (oldPlace)
        engine::LayoutGroup::ForceRebuildLayoutImmediate(oldPlace.get());
    // Comes last, when the hand's old row is already laid out without the card.
    if (hit)
        user->OnCardLeftHand();
}
