/*
 * Builds and serves the card list of a round, with index 0 as the top. Building ends in a shuffle,
 * and fixture cards are lifted to the front afterwards, so a later shuffle would scatter them.
 * Dealing takes from the front and reports the remaining count to the shared Dealer instance, if
 * there is one with a counter.
 */
#include "game/table/Deck.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/table/Dealer.h"

Deck::Deck(int deckCount) {
    createDeck(deckCount);
}

void Deck::createDeck(int deckCount) {
    cardValuesList.clear();
    for (int pack = 1; pack <= deckCount; ++pack)
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank)
                cardValuesList.emplace_back(suit, rank);
    shuffleDeck();
}

void Deck::shuffleDeck() {
    // Sattolo: j is drawn from [0, i), never i itself, so every card moves.
    for (int i = getDeckCount() - 1; i >= 1; --i) {
        int j = engine::Random::Range(0, i);
        std::swap(cardValuesList[i], cardValuesList[j]);
    }
}

int Deck::getDeckCount() const {
    return static_cast<int>(cardValuesList.size());
}

bool Deck::hasCardValues() const {
    return !cardValuesList.empty();
}

CardValue Deck::dealCardValue() {
    if (cardValuesList.empty()) {
        engine::Debug::LogError("No More Cards");
        return {};
    }
    // Copied before the erase, because front() refers into the list; the counter is then written
    // from the shortened list, so 52 cards show 51.
    CardValue top = cardValuesList.front();
    cardValuesList.erase(cardValuesList.begin());
    if (Dealer::instance && Dealer::instance->cardsCounter)
        Dealer::instance->cardsCounter->text = std::to_string(getDeckCount());
    return top;
}

void Deck::PutOnTop(const std::vector<CardValue>& cards) {
    std::vector<CardValue> top;
    for (const CardValue& c : cards) {
        auto it = std::find_if(cardValuesList.begin(), cardValuesList.end(),
                               [&](const CardValue& v) { return v.equals(c); });
        if (it == cardValuesList.end())
            continue;  // not in the deck (or asked for twice): skipped
        // Gathered separately and inserted as one block, which keeps the asked order: asking for
        // C, A from A B C D gives C A B D.
        top.push_back(*it);
        cardValuesList.erase(it);
    }
    cardValuesList.insert(cardValuesList.begin(), top.begin(), top.end());
}
