#include "game/player/Draggable.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "game/player/User.h"
#include "game/settings/SoundManager.h"
#include "game/table/Card.h"
#include "game/table/MoveObject.h"

void Draggable::Awake() {
    if (!parentToReturnTo)
        parentToReturnTo = gameObject()->parent();
    if (!layoutElement)
        layoutElement = GetComponent<engine::LayoutElement>();
}

void Draggable::OnBeginDrag(engine::PointerEventData&) {
    User* user = User::instance.get();
    // Only a card of the human's hand can be picked up.
    if (dragging_ || !isActiveAndEnabled() || !user || !user->handCard || !user->inHand(gameObject()))
        return;
    dragging_ = true;
    draggableParent = nullptr;
    SoundManager::PlaySound(Enums::Sound::CardGroup);
    siblingIndex = gameObject()->siblingIndex();
    if (layoutElement)
        layoutElement->ignoreLayout = true;
    // On the seat's drag layer (the hand container if it has none), last, so it is drawn over
    // everything on the table while it follows the finger.
    engine::GameObject* layer = user->dragLayer ? user->dragLayer.get() : user->handCard.get();
    gameObject()->SetParent(layer, true);
    gameObject()->SetAsLastSibling();
    // While dragged no picture of the card catches hits, so the zone under the finger gets the drop.
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
        if (!g->raycastTarget)
            continue;
        g->raycastTarget = false;
        hitsOff_.emplace_back(g);
    }
    GrowCard();
}

void Draggable::OnDrag(engine::PointerEventData& e) {
    if (!dragging_)
        return;
    transform().SetPosition(engine::Vec3(e.position));
}

void Draggable::OnEndDrag(engine::PointerEventData&) {
    if (!dragging_)
        return;
    dragging_ = false;
    SoundManager::PlaySound(Enums::Sound::CardPut);
    if (layoutElement)
        layoutElement->ignoreLayout = false;
    if (!draggableParent)
        ReturnToPlace();
    if (User::instance)
        User::instance->removeAllSelectedCards();
    if (parentToReturnTo)
        engine::LayoutGroup::ForceRebuildLayoutImmediate(parentToReturnTo.get());
    RestoreRaycast();
    ShrinkCard();
}

void Draggable::OnDisable() {
    if (!dragging_)
        return;
    dragging_ = false;
    // Only a handle switched off on a live, active card moves it; during destruction or a
    // deactivation walk the card is left where it is.
    bool handleOff = !enabled() && gameObject()->activeInHierarchy() && !gameObject()->destroyRequested();
    if (handleOff && !draggableParent) {
        if (layoutElement)
            layoutElement->ignoreLayout = false;
        ReturnToPlace();
        if (parentToReturnTo)
            engine::LayoutGroup::ForceRebuildLayoutImmediate(parentToReturnTo.get());
    }
    if (handleOff) {
        // Kept by a zone (a spread took it): it takes part in its new row's layout.
        if (layoutElement)
            layoutElement->ignoreLayout = false;
        RestoreRaycast();
        ShrinkCard();
    }
}

void Draggable::ReturnToPlace() {
    engine::GameObject* target = parentToReturnTo.get();
    if (!target || target->destroyRequested())
        target = User::instance ? User::instance->handCard.get() : nullptr;
    if (!target)
        return;
    // A zone may already have put the card back (or into a group, which sorted it): leave it there.
    if (gameObject()->parent() == target)
        return;
    gameObject()->SetParent(target, false);
    gameObject()->SetSiblingIndex(siblingIndex);
}

void Draggable::RestoreRaycast() {
    for (auto& g : hitsOff_)
        if (g)
            g->raycastTarget = true;
    hitsOff_.clear();
}

void Draggable::savePreviousParrent() {
    parentToReturnTo = gameObject()->parent();
}

void Draggable::saveDraggableParent(engine::GameObject* container) {
    draggableParent = container;
}

void Draggable::GrowCard() {
    if (MoveObject::instance)
        MoveObject::instance->RunScaleAnimation(gameObject(), {1.3f, 1.3f, 1.3f}, 0.2f, 0);
    else
        transform().localScale = {1.3f, 1.3f, 1.3f};
}

void Draggable::ShrinkCard() {
    if (MoveObject::instance)
        MoveObject::instance->RunScaleAnimation(gameObject(), {1, 1, 1}, 0.2f, 0);
    else
        transform().localScale = {1, 1, 1};
}
