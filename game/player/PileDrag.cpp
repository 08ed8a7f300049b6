#include "game/player/PileDrag.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"
#include "game/player/User.h"
#include "game/settings/SoundManager.h"
#include "game/table/Card.h"
#include "game/table/CardFlight.h"
#include "game/table/CardModel.h"
#include "game/table/Waste.h"

void PileDrag::OnBeginDrag(engine::PointerEventData& e) {
    User* user = User::instance.get();
    if (!user || ghost_)
        return;
    if (!user->CanTakeFromPile(fromStock)) {
        User::Refuse(user->WhyNoTake(fromStock));
        return;
    }
    engine::GameObject* layer = user->dragLayer ? user->dragLayer.get() : user->handCard.get();
    // The card under the finger: the back of the stock's top card, or the discard pile's top face.
    CardValue shown{1, 1};
    bool faceUp = false;
    if (!fromStock && Waste::instance)
        if (std::optional<CardValue> top = Waste::instance->getCardValue()) {
            shown = *top;
            faceUp = true;
        }
    engine::GameObject* card = CardFlight::MakeDrawnCard(shown, layer, nullptr);
    if (!card)
        return;
    if (Card* c = card->GetComponent<Card>()) {
        c->isFaceUp = faceUp;
        c->ViewCard();
        c->SetTouchable(false);
        if (c->cardImage)
            c->cardImage->raycastTarget = false;
    }
    card->transform().SetPosition(engine::Vec3(e.position));
    ghost_ = card;
    // The discard pile's top card is in the finger now, not on the pile.
    if (faceUp && !Waste::instance->wastePileObjects.empty() && Waste::instance->wastePileObjects.back()) {
        hiddenTop_ = Waste::instance->wastePileObjects.back();
        hiddenTop_->SetActive(false);
    }
    SoundManager::PlaySound(Enums::Sound::CardPull);
}

void PileDrag::OnDrag(engine::PointerEventData& e) {
    if (ghost_)
        ghost_->transform().SetPosition(engine::Vec3(e.position));
}

void PileDrag::OnEndDrag(engine::PointerEventData& e) {
    if (!ghost_)
        return;
    engine::Ref<engine::GameObject> ghost = ghost_;
    ghost_ = nullptr;
    User* user = User::instance.get();
    bool overHand = false;
    if (user && user->handCard) {
        engine::Rect hand = engine::Rect::WorldBoundsOf(user->handCard->transform());
        hand = {hand.xMin - kHandMargin, hand.yMin - kHandMargin, hand.xMax + kHandMargin,
                hand.yMax + kHandMargin};
        overHand = hand.Contains(e.position);
    }
    // The drawn card starts its flight where the finger let it go; a top card not taken shows again.
    if (overHand)
        user->TakeFromPile(fromStock, ghost.get());
    ShowTop();
    engine::Destroy(ghost.get());
}

void PileDrag::ShowTop() {
    if (hiddenTop_ && !hiddenTop_->destroyRequested())
        hiddenTop_->SetActive(true);
    hiddenTop_ = nullptr;
}

void PileDrag::OnDisable() {
    if (ghost_)
        engine::Destroy(ghost_.get());
    ghost_ = nullptr;
    ShowTop();
}
