// The bot's turn routine (part of class Bot): the steps of a turn, the draw from a pile, the discard
// and the flights of the cards between the piles and the hand.
#include "game/bots/Bot.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "game/bots/BotHelper.h"
#include "game/bots/KnockChoice.h"
#include "game/settings/SoundManager.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/CardFlight.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"

using engine::GameObject;

// The leading :: is needed: without it the name would find this member, which takes no arguments,
// instead of the free function.
bool Bot::ShouldKnock() const {
    return ::ShouldKnock(BoardManager::mode, points, static_cast<int>(cardsObj.size()), knockThresh);
}

// PlayTurn leaves through several co_returns; awaiting it here gives them all one common clean-up.
engine::Routine Bot::TurnHandler() {
    co_await PlayTurn();
    // End of the turn, however it ended.
    canDrawCard = false;
    canDiscardCard = false;
    if (turnStatus)
        turnStatus->SetActive(false);
}

// Plays the turn in steps tied together by isUpdatedCards: each wait takes the flag and clears it,
// and the following draw or discard sets it again once the hand is re-organised. A new step that
// clears the flag must make sure something sets it, or the turn hangs.
engine::Routine Bot::PlayTurn() {
    engine::Debug::Log("Payer " + std::to_string(playerID) + "'s turn");
    if (turnStatus)
        turnStatus->SetActive(true);
    canDrawCard = true;
    canDiscardCard = false;
    co_await engine::WaitUntil{[this] { return isUpdatedCards; }};

    isUpdatedCards = false;
    if (expert ? ExpertKnocksBeforeDraw() : ShouldKnock()) {
        OnKnock();
        // OnKnock may leave knocked false; the turn then goes on as if no knock had been tried.
        if (knocked)
            co_return;
    }

    // Reset before the draw, because the draw methods only ever set it. They do so before the
    // card's flight ends, so it can be read as soon as DrawACard returns.
    drewCard_ = false;
    co_await DrawACard();
    if (!drewCard_) {
        // Neither pile gave a card: the hand is unchanged and its organisation still stands.
        engine::Debug::LogWarning("Bot " + std::to_string(playerID) + " could not draw; the turn ends");
        // The flag was cleared above; setting it again lets the first wait of this bot's next turn
        // pass.
        isUpdatedCards = true;
        co_return;
    }
    // The card flies in a coroutine of its own, so the turn waits here until PutInToGroup has
    // placed it.
    co_await engine::WaitUntil{[this] { return isUpdatedCards; }};

    isUpdatedCards = false;
    CalculatePoints();
    clearBotGroups();
    co_await TryHit();

    // Counted again because hits can take cards out of the hand since the last count.
    CalculatePoints();
    if (points == 0 && cardsObj.empty()) {
        OnTonk();
        co_return;
    }
    if (expert ? ExpertLaysAndKnocks() : ShouldKnock()) {
        OnKnock();
        if (knocked)
            co_return;
    }
    // Laying melds in ExpertLaysAndKnocks can empty the hand, in which case it returns false; this
    // second check ends the turn before a discard is tried.
    if (expert && points == 0 && cardsObj.empty()) {
        OnTonk();
        co_return;
    }

    co_await DiscardACard();
    co_await engine::WaitUntil{[this] { return isUpdatedCards; }};

    isUpdatedCards = false;
    co_await TryHit();

    // Hits after the discard may have changed the hand. This also leaves isUpdatedCards true,
    // which the next turn waits for first.
    UpdateRequiredCards();
    CalculatePoints();
    if (points == 0 && cardsObj.empty())
        OnTonk();
}

// Takes the waste card only if it serves the hand, tested in order: a group lacks it, it makes a
// run, it makes a set, it can be hit. Otherwise, or with no waste card, it draws from the stock. A
// pile that gives nothing is not replaced by the other one.
engine::Routine Bot::DrawACard() {
    co_await engine::WaitForSeconds{0.7};
    if (expert) {
        ExpertDraws();
        co_return;
    }
    std::optional<CardValue> top;
    if (Waste::instance)
        top = Waste::instance->getCardValue();
    if (!top) {
        OnDrawFromStockPile();
    } else if (BotHelper::isRequired(*top, groupedCards)) {
        OnDrawFromWastePile();
    } else if (BotHelper::isMakingSeq(*top, cardsObj)) {
        engine::Debug::Log("<color=green>This Card Can Make Seq: " + BotHelper::CardText(*top) + "</color>");
        OnDrawFromWastePile();
    } else if (BotHelper::isMakingSet(*top, cardsObj)) {
        engine::Debug::Log("<color=green>This Card Can Make Set: " + BotHelper::CardText(*top) + "</color>");
        OnDrawFromWastePile();
    } else if (canBeHit(*top)) {
        engine::Debug::Log("<color=green>This Card Can Be Hit: " + BotHelper::CardText(*top) + "</color>");
        OnDrawFromWastePile();
    } else {
        OnDrawFromStockPile();
    }
}

// One draw per turn: success closes drawing and opens discarding. With an empty pile drewCard_
// stays false, which PlayTurn reads as the end of the turn.
void Bot::OnDrawFromWastePile() {
    if (!canDrawCard || !Waste::instance)
        return;
    std::optional<CardValue> cv = Waste::instance->drawCard();
    if (!cv) {
        canDiscardCard = false;
        return;
    }
    drewCard_ = true;
    StartCoroutine(DrawCard(*cv, Waste::instance->wastePileTransform));
    canDrawCard = false;
    canDiscardCard = true;
}

void Bot::OnDrawFromStockPile() {
    if (!canDrawCard || !Stock::instance)
        return;
    std::optional<CardValue> cv = Stock::instance->drawCard();
    if (!cv) {
        canDiscardCard = false;
        return;
    }
    drewCard_ = true;
    StartCoroutine(DrawCard(*cv, Stock::instance->stock));
    canDrawCard = false;
    canDiscardCard = true;
}

// The value and the pile reference are taken by value, since the coroutine outlives the caller's
// local variables.
engine::Routine Bot::DrawCard(CardValue cv, CardRef from) {
    clearSelectedCards();
    if (BoardManager::instance)
        BoardManager::instance->firstTurn = false;
    GameObject* parent = from ? from.get() : gameObject();
    // Made on the pile it comes from.
    CardRef card = CardFlight::MakeDrawnCard(cv, parent, nullptr);
    if (!card) {
        engine::Debug::LogError("Bot seat has no card template");
        // Without a card PutInToGroup never runs, so the flag is set here to release PlayTurn.
        isUpdatedCards = true;
        co_return;
    }
    if (auto* button = card->GetComponent<engine::Button>())
        button->SetEnabled(true);
    SoundManager::PlaySound(Enums::Sound::CardPull);
    co_await showAnimation(card, handCard, CardFlight::kSeconds);

    if (!card) {
        isUpdatedCards = true;
        co_return;
    }
    // The card joins the hand first, because PutInToGroup and the re-organisation after it search
    // cardsObj.
    addCard(card.get());
    PutInToGroup(card.get());
    clearSelectedCards();
    co_await engine::WaitForSeconds{1};
}

engine::Routine Bot::DiscardACard() {
    co_await engine::WaitForSeconds{0.7};
    GameObject* chosen = expert ? ExpertDiscard() : nullptr;
    if (chosen) {
        // The expert's own choice.
    } else if (!discardCards.empty()) {
        chosen = GetDiscadableCard();
    } else {
        engine::Debug::Log("<color=red>No More Discardable Cards</color>");
        chosen = GetDiscadableCard();
    }
    if (!chosen) {
        engine::Debug::Log("Either game has ended or cant find any discardable cards");
        // No discard will re-organise the hand, so the wait in PlayTurn is released here.
        isUpdatedCards = true;
        co_return;
    }
    addSelectedCards(chosen);
    // Tells a started discard from a refused one, as OnDiscardCard returns nothing.
    discardStarted_ = false;
    OnDiscardCard();
    if (!discardStarted_) {
        // The discard was refused: the turn must not wait for a re-organisation that never comes.
        clearSelectedCards();
        isUpdatedCards = true;
    }
}

// Needs exactly one selected card. The permission is withdrawn before the flight starts, so a
// second call in the same turn is refused.
void Bot::OnDiscardCard() {
    if (!canDiscardCard)
        return;
    if (selectedCards.size() != 1 || !selectedCards[0]) {
        engine::Debug::LogError("Cannot Discard this card(s)");
        return;
    }
    canDiscardCard = false;
    discardStarted_ = true;
    StartCoroutine(discardCard(selectedCards[0]));
}

engine::Routine Bot::discardCard(CardRef card) {
    SoundManager::PlaySound(Enums::Sound::CardPut);
    CardRef pile = Waste::instance ? Waste::instance->wastePileTransform : CardRef();
    co_await showAnimation(card, pile, CardFlight::kSeconds);

    clearSelectedCards();
    if (card) {
        // The value is read for the waste pile before removeCard takes the card out of the hand.
        if (const Card* c = BotHelper::CardOf(card.get()); c && Waste::instance)
            Waste::instance->addCard(c->CV);
        removeCard(card.get());
    }
    RebuildHandLayout();
    UpdateRequiredCards();
    CalculatePoints();
}

// Flies a card to a pile or to the hand. A missing card or target ends it without a flight, and
// the callers carry on.
engine::Routine Bot::showAnimation(CardRef card, CardRef end, float time) {
    if (!card || !end)
        co_return;
    const engine::Vec3 target = end->transform().position();
    card->transform().localPosition = engine::Vec3::zero();
    const bool toPile = Waste::instance && end == Waste::instance->wastePileTransform.get();
    // A discard starts from the seat: the card is centred there, then put under the pile with its
    // world position kept, so the flight covers the whole way.
    if (toPile) {
        card->SetParent(gameObject(), false);
        card->transform().localPosition = engine::Vec3::zero();
        card->SetParent(end.get(), true);
    }
    co_await CardFlight::Fly(card, target, time);
    // The card may be gone after the flight. A drawn card becomes a child of the hand only on
    // landing, with its scale reset to one.
    if (card && end == handCard.get()) {
        card->SetParent(end.get());
        card->transform().localScale = engine::Vec3::one();
    }
}
