#include "game/table/Card.h"

#include "engine/ui/Button.h"
#include "game/player/Draggable.h"
#include "game/player/User.h"
#include "game/table/CardModel.h"

void Card::Awake() {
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
    User* user = User::instance.get();
    if (!user || !cardImage)
        return;
    if (user->isSelected(gameObject())) {
        user->removeFromSelectedCards(gameObject());
        cardImage->transform().localPosition = {0, 0, 0};
    } else {
        user->addToSelectedCards(gameObject());
        cardImage->transform().localPosition += engine::Vec3{0, 40, 0};
    }
}

void Card::saveGroupParent(engine::GameObject* parent) {
    groupParent = parent;
    if (auto* drag = GetComponent<Draggable>())
        drag->savePreviousParrent();
}

void Card::SetTouchable(bool on) {
    if (auto* button = GetComponent<engine::Button>())
        button->SetEnabled(on);
    if (auto* drag = GetComponent<Draggable>())
        drag->SetEnabled(on);
}
