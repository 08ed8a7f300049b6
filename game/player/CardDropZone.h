#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"

// What the places a dragged hand card can be dropped on have in common: a drop from the pointer
// counts only for a card picked up from the hand, the zone's container must be there to take
// cards, and a card the zone does not keep goes back where it was.
class Draggable;
class User;

class CardDropZone : public engine::Component, public engine::IDropHandler {
  public:
    void OnDrop(engine::PointerEventData& e) override;
    virtual void OnDrop(engine::GameObject* card) = 0;
    virtual void OnCardEndDrag(engine::GameObject* card) = 0;
    // Whether the zone's container is there to take cards.
    bool canDrop(engine::GameObject* container) const;

  protected:
    // What a drop starts from: the card's drag handle, the human seat, and the place and child
    // index the card came from. Plays the drop sound; none when the card or the seat is missing.
    struct Drop {
        Draggable* drag;
        User* user;
        int oldIndex;
        engine::Ref<engine::GameObject> oldPlace;
    };
    static std::optional<Drop> BeginDrop(engine::GameObject* card);
    // Puts the card back under its old place at its old child index; under the hand if that place
    // is gone.
    static void PutBack(engine::GameObject* card, engine::GameObject* place, int index);
};
