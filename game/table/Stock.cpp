/*
 * Shows the face-down pile and deals from the dealer's deck. Start hides the backs and the
 * counter, and the coroutine it launches later gives the backs their picture and shows both again.
 * Draws go straight to that deck, so they do not wait for the coroutine.
 */
#include "game/table/Stock.h"

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "game/settings/TablePace.h"
#include "game/table/CardModel.h"
#include "game/table/Dealer.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { Stock::instance = nullptr; });
}  // namespace

void Stock::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyObject);
}

void Stock::Start() {
    ShowPile(false);
    StartCoroutine(SetCardBack());
}

void Stock::ShowPile(bool on) {
    for (const auto& dummy : {dummy1, dummy2, dummy3})
        if (dummy)
            dummy->gameObject()->SetActive(on);
    if (Dealer::instance && Dealer::instance->cardsCounter)
        Dealer::instance->cardsCounter->gameObject()->SetActive(on);
}

engine::Routine Stock::SetCardBack() {
    // The card model takes its pictures when it starts; a real second later they are there.
    co_await engine::WaitForSecondsRealtime{TablePace::RealSeconds(1)};
    engine::Sprite back = CardModel::instance ? CardModel::instance->getCardBack() : engine::Sprite{};
    for (const auto& dummy : {dummy1, dummy2, dummy3})
        if (dummy)
            dummy->sprite = back;
    ShowPile(true);
}

std::optional<CardValue> Stock::drawCard() {
    Deck* deck = Dealer::instance ? Dealer::instance->deck.get() : nullptr;
    if (!deck || !deck->hasCardValues()) {
        engine::Debug::LogError("No More Cards");
        if (stock)
            stock->SetActive(false);
        return std::nullopt;
    }
    CardValue cv = deck->dealCardValue();
    // Asked again after the deal: drawing the last card returns it and takes the pile off the
    // table at once, not at the next draw.
    if (!deck->hasCardValues() && stock)
        stock->SetActive(false);
    return cv;
}
