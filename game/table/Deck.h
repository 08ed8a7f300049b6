#pragma once
#include <vector>

#include "game/table/CardValue.h"

// The shuffled list of card values of one round; index 0 is the top and is dealt first. After the
// deal the rest of it is the stock.
class Deck {
  public:
    std::vector<CardValue> cardValuesList;

    // Builds deckCount packs (the dealer passes 1) and shuffles them.
    explicit Deck(int deckCount = 1);

    // Clears the list, lays each pack ace to king of clubs, diamonds, hearts, spades, and shuffles.
    void createDeck(int deckCount);
    // Sattolo's shuffle: the result is a single cycle, so no card stays where it was.
    void shuffleDeck();
    int getDeckCount() const;
    bool hasCardValues() const;
    // Removes and returns the top card and writes the count left into the dealer's stock counter.
    // Callers check hasCardValues() first; on an empty deck it logs and returns a blank value.
    CardValue dealCardValue();

    // Puts these cards, in this order, on top of the deck (the first one is dealt first). Each is
    // taken out of the place it had, so the deck keeps one of every card. Used by tests and the
    // simulator to set up fixture deals (see Dealer::onDeckBuilt).
    void PutOnTop(const std::vector<CardValue>& cards);
};
