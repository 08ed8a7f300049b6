/*
 * Keeps each discard twice, as a value and as a card object at the same index of two lists. A
 * discard is pushed onto both; a draw pops the value first, has removeCard pop the object, then
 * records who took it. The outline is refreshed after each change of the object list.
 */
#include "game/table/Waste.h"

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { Waste::instance = nullptr; });
}  // namespace

void Waste::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyObject);
}

void Waste::addCard(const CardValue& cardValue) {
    wastePile.push_back(cardValue);
    engine::GameObject* parent = wastePileTransform ? wastePileTransform.get() : gameObject();
    engine::GameObject* obj = nullptr;
    if (Dealer::instance && Dealer::instance->cardPrefab)
        obj = engine::Instantiate(Dealer::instance->cardPrefab, parent);
    else
        obj = engine::GameObject::Create("Card",
                                         parent);  // no template: a bare stand-in keeps the lists paired
    // Integer ranges exclude their maximum: x in [-10, 9], y in [-20, 20], tilt in [-10, 9].
    obj->transform().localPosition = {static_cast<float>(engine::Random::Range(-kJitterX, kJitterX)),
                                      static_cast<float>(engine::Random::Range(-kJitterY, kJitterY + 1)), 0};
    float tilt = static_cast<float>(engine::Random::Range(-kTilt, kTilt));
    StartCoroutine(MoveObject::Rotation(obj, {0, 0, tilt}, 0.05f));
    // An object without a Card is not filled in but still goes on the list below, so the counts
    // stay equal.
    if (Card* card = obj->GetComponent<Card>()) {
        card->CV = cardValue;
        card->isFaceUp = true;
        card->ViewCard();
        card->SetTouchable(false);
    }
    wastePileObjects.push_back(obj);
    ShowOutline();
}

std::optional<CardValue> Waste::getCardValue() const {
    if (wastePile.empty())
        return std::nullopt;
    return wastePile.back();
}

std::optional<CardValue> Waste::drawCard() {
    if (wastePile.empty()) {
        engine::Debug::LogError("No More Cards");
        return std::nullopt;
    }
    CardValue top = wastePile.back();
    wastePile.pop_back();
    removeCard();
    // The taker is whoever's turn it is at this moment, so a draw has to come before the turn
    // moves on.
    taken.push_back({BoardManager::currentTurn, top});
    return top;
}

// Pops the object list alone. drawCard has already popped the value when it calls this; a caller
// that has not would leave one value more than there are objects.
void Waste::removeCard() {
    if (wastePileObjects.empty())
        return;
    engine::Ref<engine::GameObject> top = wastePileObjects.back();
    wastePileObjects.pop_back();
    if (top)
        engine::Destroy(top.get());
    ShowOutline();
}

void Waste::ShowOutline() {
    if (emptyOutline)
        emptyOutline->SetActive(wastePileObjects.empty());
}
