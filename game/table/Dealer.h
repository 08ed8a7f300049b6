#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/table/Deck.h"

class Seat;

// Prepares every round: builds and shuffles a fresh deck, chooses the dealing seat, has the stake
// collected, deals the hands card by card with a short flight for each card, and announces through
// OnCardDealt that the hands are complete. After the deal the rest of the deck is the stock.
class Dealer : public engine::Component {
  public:
    static inline engine::Ref<Dealer> instance;
    // Raised once per round, 0.5 s after the last dealt card.
    static inline engine::Event<> OnCardDealt;
    // Number of seats n (2 or 3, set by the menu); kept across scene loads.
    static inline int noOfPlayer = 3;
    static inline int noOfCardToDeal = 5;
    // Called with every new deck right after it is built and shuffled, before anything is dealt:
    // tests and the simulator put fixture cards on top here (Deck::PutOnTop).
    static inline std::function<void(Deck&)> onDeckBuilt;

    // The deck of the current round; after the deal it is the stock. Null before the round.
    std::unique_ptr<Deck> deck;
    int deckCount = 1;
    int dealerPlyayerId = 1;
    // The stock's place; cards that fly out of the stock are made here.
    engine::Ref<engine::GameObject> deckTransform;
    engine::Ref<engine::GameObject> wasteTransform;
    engine::Ref<engine::Text> cardsCounter;
    // The card template every part of the table makes card objects from.
    engine::Template cardPrefab;
    std::vector<engine::Ref<engine::GameObject>> deckObjects;
    // The seats in player id order (seats[i] is player id i + 1), handed over by the round
    // controller before it calls DistributeToAll.
    std::vector<engine::Ref<Seat>> seats;

    // Builds the deck, chooses the dealing seat and starts dealCards(). Called by SetupComplete.
    void DistributeToAll();
    // The dealing routine: stake, then noOfCardToDeal passes in turn order, then OnCardDealt.
    engine::Routine dealCards();
    // The flight of one dealt card from the stock to the hand container of seat playerID.
    engine::Routine showAnimation(int playerID);
    // A face-down card object under deckTransform, at local (0, 0, 0) and scale 1.
    engine::GameObject* createCard();

    // The seat with this player id among seats, or null.
    Seat* SeatOf(int playerID) const;

  protected:
    void Awake() override;
};
