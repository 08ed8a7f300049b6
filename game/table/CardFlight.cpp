/*
 * Makes a face-down card object from the dealer's template and supplies the routine that flies it.
 * The caller owns both steps: it checks the object for null, then runs the returned routine.
 */
#include "game/table/CardFlight.h"

#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"

engine::GameObject* CardFlight::MakeDrawnCard(const CardValue& cv, engine::GameObject* parent,
                                              engine::GameObject* at) {
    if (!Dealer::instance || !Dealer::instance->cardPrefab)
        return nullptr;
    engine::GameObject* obj = engine::Instantiate(Dealer::instance->cardPrefab, parent);
    if (!obj)
        return nullptr;
    if (at)
        obj->transform().SetPosition(at->transform().position());
    if (Card* card = obj->GetComponent<Card>()) {
        card->CV = cv;
        // Both CV and isFaceUp must be set before ViewCard, which reads them to pick the picture.
        card->isFaceUp = false;
        card->ViewCard();
    }
    return obj;
}

engine::Routine CardFlight::Fly(engine::Ref<engine::GameObject> card, engine::Vec3 target, float seconds) {
    return MoveObject::TranslateTo2(card, target, seconds, MoveObject::MoveType::Time);
}
