#include "game/table/Dealer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "game/settings/SoundManager.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/CardModel.h"
#include "game/table/MathUtil.h"
#include "game/table/MoveObject.h"
#include "game/table/Seat.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] {
    Dealer::instance = nullptr;
    Dealer::OnCardDealt.Clear();
    Dealer::noOfPlayer = 3;
    Dealer::noOfCardToDeal = 5;
    Dealer::onDeckBuilt = nullptr;
});
}  // namespace

void Dealer::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyObject);
}

Seat* Dealer::SeatOf(int playerID) const {
    if (playerID < 1 || playerID > static_cast<int>(seats.size()))
        return nullptr;
    return seats[static_cast<size_t>(playerID - 1)].get();
}

void Dealer::DistributeToAll() {
    // 1. A fresh shuffled deck.
    deck = std::make_unique<Deck>(deckCount);
    if (onDeckBuilt)
        onDeckBuilt(*deck);
    if (cardsCounter)
        cardsCounter->text = std::to_string(deck->getDeckCount());
    // 2. The dealing seat: the one the last round's end left, or a random one after the menu.
    // A turn left by a larger table (three seats, then two without the menu) names no seat here:
    // it is treated as a fresh start, or the round would wait for a seat that does not exist.
    if (BoardManager::currentTurn < 0 || BoardManager::currentTurn > noOfPlayer)
        BoardManager::currentTurn = 0;
    if (BoardManager::currentTurn != 0) {
        dealerPlyayerId = BoardManager::currentTurn;
    } else {
        dealerPlyayerId = engine::Random::Range(1, noOfPlayer + 1);
        BoardManager::currentTurn = dealerPlyayerId;
    }
    // 3. Deal.
    StartCoroutine(dealCards());
}

engine::Routine Dealer::dealCards() {
    SoundManager::PlaySound(Enums::Sound::DiamondSparkle);
    if (MoveObject::instance) {
        co_await MoveObject::instance->CollectBootAmount();
        // A stake that was not stored is not played for: no card is dealt.
        if (MoveObject::instance && !MoveObject::instance->stakeStored())
            co_return;
    }
    SoundManager::PlaySound(Enums::Sound::ChipCollect);
    co_await engine::WaitForSeconds{1};
    for (int pass = 1; pass <= noOfCardToDeal; ++pass) {
        int id = MathUtil::getNextPlayerId(dealerPlyayerId);
        for (int k = 0; k < noOfPlayer; ++k) {
            if (!deck || !deck->hasCardValues())
                break;
            // The value reaches the seat before its flight starts; the flight is only a picture.
            CardValue cv = deck->dealCardValue();
            if (Seat* seat = SeatOf(id))
                seat->addCard(cv);
            else
                engine::Debug::LogError("No seat for player " + std::to_string(id));
            co_await showAnimation(id);
            SoundManager::PlaySound(Enums::Sound::CardDeal);
            id = MathUtil::getNextPlayerId(id);
        }
    }
    co_await engine::WaitForSeconds{0.5};
    OnCardDealt.Invoke();
}

engine::Routine Dealer::showAnimation(int playerID) {
    engine::Ref<engine::GameObject> card = createCard();
    Seat* seat = SeatOf(playerID);
    engine::Ref<engine::GameObject> target = seat ? seat->handCard : nullptr;
    if (card && target) {
        co_await MoveObject::TranslateDealerCardTo(card, target->transform().position(), 0.075f,
                                                   MoveObject::MoveType::Time);
        if (card && target)
            card->SetParent(target.get());
    }
    if (card)
        engine::Destroy(card.get());
}

engine::GameObject* Dealer::createCard() {
    if (!cardPrefab)
        return nullptr;
    engine::GameObject* parent = deckTransform ? deckTransform.get() : gameObject();
    engine::GameObject* card = engine::Instantiate(cardPrefab, parent);
    if (Card* c = card->GetComponent<Card>()) {
        c->isFaceUp = false;
        c->ViewCard();
    }
    card->transform().localPosition = {0, 0, 0};
    card->transform().localScale = {1, 1, card->transform().localScale.z};
    return card;
}
