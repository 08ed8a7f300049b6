#include "game/player/DropZone.h"

#include "engine/core/Debug.h"
#include "engine/ui/LayoutGroup.h"
#include "game/player/CardGroup.h"
#include "game/player/Draggable.h"
#include "game/player/User.h"
#include "game/table/BoardManager.h"

void DropZone::OnDrop(engine::GameObject* card) {
    Draggable* d = card ? card->GetComponent<Draggable>() : nullptr;
    if (!d)
        return;
    d->draggableParent = gameObject();
    OnCardEndDrag(card);
}

void DropZone::OnCardEndDrag(engine::GameObject* card) {
    std::optional<Drop> drop = BeginDrop(card);
    if (!drop)
        return;
    Draggable* d = drop->drag;
    User* user = drop->user;
    const int oldIndex = drop->oldIndex;
    engine::Ref<engine::GameObject> oldPlace = drop->oldPlace;
    bool discardArea =
        BoardManager::instance && BoardManager::instance->discardTransform.get() == gameObject();
    // The hand container itself: a card let go on its empty space.
    bool handSpace = user->handCard.get() == gameObject();

    if (discardArea && user->canDiscardCard) {
        user->removeAllSelectedCards();
        user->addToSelectedCards(card);
        user->OnDiscardCard();
        engine::Debug::Log("Player e card discard karyu 6");
        // The discard keeps draggableParent, so the end of the drag leaves the card to its flight.
        if (!user->inHand(card)) {
            d->RestoreRaycast();
            if (oldPlace)
                engine::LayoutGroup::ForceRebuildLayoutImmediate(oldPlace.get());
            return;
        }
        // Refused after all (the card was not the hand's): back where it was.
        PutBack(card, oldPlace.get(), oldIndex);
    } else if (canDrop(gameObject())) {
        engine::Debug::Log("You can drop cards here");
        CardGroup* group = GetComponent<CardGroup>();
        if (group && !discardArea) {
            card->SetParent(gameObject(), false);
            group->addCard(card);
        } else if (handSpace) {
            user->GroupOnItsOwn(card);
        } else {
            // The discard pile, while no discard is allowed: the player hears why.
            if (discardArea)
                User::Refuse(user->WhyNoDiscard());
            PutBack(card, oldPlace.get(), oldIndex);
        }
    } else {
        engine::Debug::Log("Did not get in any condition");
        PutBack(card, oldPlace.get(), oldIndex);
    }
    d->draggableParent = nullptr;
    user->removeAllSelectedCards();
    d->RestoreRaycast();
    if (oldPlace)
        engine::LayoutGroup::ForceRebuildLayoutImmediate(oldPlace.get());
}
