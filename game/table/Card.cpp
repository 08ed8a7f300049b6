/*
 * Shows a card's face or back on its child image and reports taps. A tap runs from OnClick through
 * selectCard to onSelectCard, and the listener answers with SetLifted. Changing CV or isFaceUp
 * does not redraw the card, so ViewCard has to be called afterwards.
 */
#include "game/table/Card.h"

#include "engine/core/Statics.h"
#include "engine/ui/Button.h"
#include "game/table/CardDragHandle.h"
#include "game/table/CardModel.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { Card::onSelectCard.Clear(); });
}  // namespace

void Card::Awake() {
    (void)kStaticsReset;
    if (cardImage && CardModel::instance)
        cardImage->sprite = CardModel::instance->getCardBack();
}

void Card::ViewCard() {
    if (!cardImage)
        return;
    if (CardModel::instance)
        cardImage->sprite = isFaceUp ? CardModel::instance->getCardFace(CV.Suit, CV.Rank)
                                     : CardModel::instance->getCardBack();
    cardImage->transform().localPosition = {0, 0, 0};
}

void Card::OnClick() {
    selectCard();
}

void Card::selectCard() {
    if (!cardImage)
        return;
    onSelectCard.Invoke(*this);
}

void Card::SetLifted(bool lifted) {
    if (!cardImage)
        return;
    // Lifting adds to the present position, so two lifts in a row would give 80; dropping sets
    // zero whatever came before.
    if (lifted)
        cardImage->transform().localPosition += engine::Vec3{0, 40, 0};
    else
        cardImage->transform().localPosition = {0, 0, 0};
}

void Card::saveGroupParent(engine::GameObject* parent) {
    groupParent = parent;
    // The drag handle stores the card's present parent, not the argument, so the card must already
    // hang under its new parent here.
    if (auto* drag = GetComponent<CardDragHandle>())
        drag->savePreviousParrent();
}

void Card::SetTouchable(bool on) {
    if (auto* button = GetComponent<engine::Button>())
        button->SetEnabled(on);
    if (auto* drag = GetComponent<CardDragHandle>())
        drag->SetEnabled(on);
}
