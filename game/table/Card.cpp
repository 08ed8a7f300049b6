#include "game/table/Card.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "game/table/BoardManager.h"
#include "game/table/CardModel.h"
#include "game/table/Seat.h"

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
    Seat* human = BoardManager::instance ? BoardManager::instance->HumanSeat() : nullptr;
    if (!human || !cardImage)
        return;
    auto& selected = human->selectedCards;
    auto it = std::find(selected.begin(), selected.end(), engine::Ref<engine::GameObject>(gameObject()));
    if (it != selected.end()) {
        selected.erase(it);
        cardImage->transform().localPosition = {0, 0, 0};
    } else {
        selected.push_back(gameObject());
        cardImage->transform().localPosition += engine::Vec3{0, 40, 0};
    }
}

void Card::saveGroupParent(engine::GameObject* parent) {
    groupParent = parent;
}

void Card::SetTouchable(bool on) {
    if (auto* button = GetComponent<engine::Button>())
        button->SetEnabled(on);
    // The drag component is whichever component takes the drag events.
    for (engine::Component* c : gameObject()->components())
        if (dynamic_cast<engine::IBeginDragHandler*>(c) || dynamic_cast<engine::IDragHandler*>(c))
            c->SetEnabled(on);
}
