// The human's turn (part of class User): the turn routine, the draw from a pile and the discard
// with their card flights, and the cards leaving the hand.
#include "game/player/User.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/services/Toast.h"
#include "game/looks/LocalizationManager.h"
#include "game/player/CardGroup.h"
#include "game/settings/SoundManager.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/CardFlight.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"

using CardRef = engine::Ref<engine::GameObject>;

// Runs the human's turn as a coroutine that opens the buttons, waits for the play to finish, then
// closes the turn. Two flags keep the order: a draw turns canDrawCard off and canDiscardCard on,
// and a discard turns canDiscardCard off before its card flies. DrawCard and DiscardCard raise
// flying_ at their start and lower it when the flight is dealt with, and the turn cannot end until
// it is back at 0. The WhyNo methods read the same state to tell the player why a move was
// refused.
engine::Routine User::TurnHandler() {
    SoundManager::PlaySound(Enums::Sound::Ding);
    CalculatePoints();
    if (turnStatus)
        turnStatus->SetActive(true);
    isPlayed = false;
    canDrawCard = true;
    canDiscardCard = false;
    inTurn_ = true;
    bool firstTurn = BoardManager::instance && BoardManager::instance->firstTurn;
    Show(newCardButton, true);
    // While firstTurn is set the only draw on offer is the stock, so the face-up card and knocking
    // stay hidden.
    Show(faceupCardButton, !firstTurn);
    Show(discardCardButton, false);
    Show(KnockButton, BoardManager::mode == Enums::GameMode::Knock && !firstTurn);
    RefreshThrowHighest();

    // A card still flying to or from a pile lands before the turn is judged.
    co_await engine::WaitUntil{[this] { return isPlayed && flying_ == 0; }};

    inTurn_ = false;
    // isPlayed can be set without a draw, as OnSpread does for an emptied hand, so the draw
    // permission is withdrawn here as well.
    canDrawCard = false;
    if (turnStatus)
        turnStatus->SetActive(false);
    Show(KnockButton, false);
    Show(newCardButton, false);
    Show(faceupCardButton, false);
    RefreshThrowHighest();
    CalculatePoints();
    // Destroyed cards are dropped first, because their dead references would keep cardsObj from
    // being empty. Zero points alone do not call OnTonk; the hand must be empty too.
    std::erase_if(cardsObj, [](const CardRef& r) { return !r; });
    if (points == 0 && cardsObj.empty())
        OnTonk();
}

void User::OnDrawFromStockPile() {
    if (canDrawCard && Stock::instance)
        TakeDrawnCard(Stock::instance->drawCard(), Stock::instance->stock);
}

void User::OnDrawFromWastePile() {
    if (canDrawCard && Waste::instance)
        TakeDrawnCard(Waste::instance->drawCard(), Waste::instance->wastePileTransform);
}

// Asks the pile's button as well as the flag, so whatever hides the button, such as the first turn
// for the waste, also blocks this way of drawing.
bool User::CanTakeFromPile(bool fromStock) const {
    const engine::Ref<engine::Button>& button = fromStock ? newCardButton : faceupCardButton;
    return canDrawCard && button && button->gameObject()->activeInHierarchy();
}

// True only between the landing of the drawn card and the discard: TakeDrawnCard has set
// canDiscardCard and flying_ is back at 0. The card's own button must accept input too.
bool User::MayChooseCard(const engine::GameObject* card) const {
    if (!inTurn_ || isPlayed || !canDiscardCard || flying_ > 0 || roundEnded_ || !roundRunning() ||
        !inHand(card))
        return false;
    const auto* tap = card->GetComponent<engine::Button>();
    return tap && tap->IsInteractable();
}

// Draws as the pile buttons do, but explains a refusal. When at is given the card starts its
// flight there, otherwise at the pile's own place.
void User::TakeFromPile(bool fromStock, engine::GameObject* at) {
    if (!CanTakeFromPile(fromStock)) {
        Refuse(WhyNoTake(fromStock));
        return;
    }
    if (fromStock && Stock::instance)
        TakeDrawnCard(Stock::instance->drawCard(),
                      at ? engine::Ref<engine::GameObject>(at) : Stock::instance->stock);
    else if (!fromStock && Waste::instance)
        TakeDrawnCard(Waste::instance->drawCard(),
                      at ? engine::Ref<engine::GameObject>(at) : Waste::instance->wastePileTransform);
}

// The first reason that holds is the one told, so the order matters: after the round has ended the
// player reads that it is over, not that it is someone else's turn. An empty key makes Refuse stay
// silent.
std::string User::WhyNoTake(bool fromStock) const {
    if (!roundEnded_ && dealing())
        return "toast_wait_for_deal";
    if (roundEnded_ || !roundRunning())
        return "toast_round_over";
    if (!inTurn_)
        return "toast_not_your_turn";
    if (!canDrawCard)
        return "toast_drawn_already";
    if (!fromStock && BoardManager::instance && BoardManager::instance->firstTurn)
        return "toast_first_turn_stock";
    return "";
}

std::string User::WhyNoDiscard() const {
    if (!roundEnded_ && dealing())
        return "toast_wait_for_deal";
    if (roundEnded_ || !roundRunning())
        return "toast_round_over";
    if (!inTurn_ || isPlayed)
        return "toast_not_your_turn";
    // Must come before the silent return below: until the draw, canDiscardCard is false as well,
    // and the player would get no hint to draw first.
    if (canDrawCard)
        return "toast_draw_first";
    // The drawn card is still flying in, or the discard is on its way: nothing to say.
    if (!canDiscardCard || flying_ > 0)
        return "";
    return selectedCards.size() == 1 ? "" : "toast_discard_one";
}

void User::Refuse(const std::string& key) {
    if (!key.empty())
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(key));
}

void User::TakeDrawnCard(std::optional<CardValue> cv, engine::Ref<engine::GameObject> from) {
    if (!cv)
        return;  // an empty pile: the pile has said "No More Cards"
    // Both flags change before the coroutine starts, so a second tap during the flight finds
    // canDrawCard false. An empty pile leaves them alone, and the player can still try the other
    // pile.
    canDrawCard = false;
    canDiscardCard = true;
    StartCoroutine(DrawCard(*cv, from));
}

engine::Routine User::DrawCard(CardValue cv, engine::Ref<engine::GameObject> from) {
    // Every exit from here to the landing has to lower this again, or TurnHandler would wait
    // forever.
    ++flying_;
    removeAllSelectedCards();
    if (BoardManager::instance)
        BoardManager::instance->firstTurn = false;
    // Made on the table's canvas (always active) at the pile, so it flies over everything.
    engine::GameObject* layer = BoardManager::instance && BoardManager::instance->mainCanvas
                                    ? BoardManager::instance->mainCanvas.get()
                                    : handCard.get();
    engine::GameObject* obj = CardFlight::MakeDrawnCard(cv, layer, from.get());
    Card* card = CardOf(obj);
    if (!card || !handCard) {
        engine::Debug::LogError("<color=red>User: cannot make the drawn card</color>");
        --flying_;
        co_return;
    }
    CardRef ref(obj);
    SetCardInput(obj, true, false);
    SoundManager::PlaySound(Enums::Sound::CardPull);

    co_await CardFlight::Fly(ref, handCard->transform().position());
    // The card or the hand may have been destroyed during the flight, so both are checked again
    // before use.
    if (!ref || !handCard) {
        --flying_;
        co_return;
    }
    obj->SetParent(handCard.get(), false);
    // Local values are relative to the parent, so they are reset only after the card has moved
    // from the canvas to the hand.
    obj->transform().localPosition = {};
    obj->transform().localScale = {1, 1, 1};
    adjustSpacing();

    cardsObj.push_back(ref);
    card->isFaceUp = true;
    card->ViewCard();
    SetCardInput(obj, true, true);
    // Lowered only once the card is in cardsObj, so a turn that was waiting for the flight counts
    // its points with this card included.
    --flying_;
    co_await engine::WaitForEndOfFrame{};
    if (!ref || !inHand(ref.get()))
        co_return;
    // A group of its own (nothing else the player selected meanwhile joins it), then selected and
    // raised, so the Discard button throws it unless the player chooses another card.
    removeAllSelectedCards();
    if (GroupOf(ref.get()) == nullptr) {
        selectedCards.push_back(ref);
        MakeGroup();
    }
    // MakeGroup ends by clearing the selection, so the card can only be selected after it.
    if (!isSelected(ref.get()))
        card->selectCard();

    ShowHandCards(false);
    CalculatePoints();
    Show(newCardButton, false);
    Show(faceupCardButton, false);
    // These are the conditions OnDiscardCard tests, so the button appears only when that test
    // would pass.
    Show(discardCardButton, canDiscardCard && selectedCards.size() == 1);
    RefreshThrowHighest();
    RemoveEmptyGroups();
    adjustSpacing();
}

void User::OnDiscardCard() {
    // Dead references must not count: one live card beside a destroyed one would give a size of 2
    // and block the discard.
    std::erase_if(selectedCards, [](const CardRef& r) { return !r; });
    if (!canDiscardCard || selectedCards.size() != 1)
        return;
    engine::GameObject* card = selectedCards.front().get();
    if (!inHand(card) || !Waste::instance)
        return;
    // One discard a turn: nothing else can be thrown while this card flies.
    canDiscardCard = false;
    StartCoroutine(DiscardCard(card));
}

// The card object only makes the flight; it is destroyed on landing and the pile receives its
// value. Setting isPlayed at the end is what lets the turn finish.
engine::Routine User::DiscardCard(engine::Ref<engine::GameObject> ref) {
    ++flying_;
    Card* card = CardOf(ref.get());
    // Copied now, because the card object is destroyed before the waste takes the value.
    CardValue cv = card->CV;
    engine::GameObject* place = Waste::instance->wastePileTransform
                                    ? Waste::instance->wastePileTransform.get()
                                    : Waste::instance->gameObject();
    ref->SetParent(place, true);
    SetCardInput(ref.get(), false, false);
    SoundManager::PlaySound(Enums::Sound::CardPut);
    // Leaves the hand before the flight, so the buttons and points refreshed meanwhile no longer
    // include it.
    removeCard(ref.get());
    UpdateButtons();
    RefreshThrowHighest();

    co_await CardFlight::Fly(ref, place->transform().position());
    if (ref)
        engine::Destroy(ref.get());
    adjustSpacing();

    removeAllSelectedCards();
    if (Waste::instance)
        Waste::instance->addCard(cv);
    CalculatePoints();
    RemoveEmptyGroups();
    canDrawCard = canDiscardCard = false;
    isPlayed = true;
    --flying_;
    RefreshThrowHighest();
    adjustSpacing();
}

// Keeps cardsObj, selectedCards and the card's group in agreement. The object itself stays alive,
// since callers still fly it to the waste or lay it on the table.
void User::removeCard(engine::GameObject* card) {
    std::erase_if(cardsObj, [card](const CardRef& r) { return !r || r.get() == card; });
    std::erase_if(selectedCards, [card](const CardRef& r) { return !r || r.get() == card; });
    if (CardGroup* g = GroupOf(card))
        g->removeCard(card);
    CalculatePoints();
}

void User::OnCardLeftHand() {
    std::erase_if(cardsObj, [](const CardRef& r) { return !r; });
    // A hand emptied in mid-turn leaves nothing to discard, so the turn is marked played. At other
    // times only the list is tidied.
    if (cardsObj.empty() && inTurn_ && !isPlayed)
        isPlayed = true;
}

// Discards the highest-ranked card outside the melds. With unmelded ranks 4, 9 and 7, bestRank
// goes from -1 to 4 to 9 and stays there. When every card is melded best stays null and nothing is
// thrown, though the selection has been cleared.
void User::findUnmeldedCards() {
    removeAllSelectedCards();
    engine::GameObject* best = nullptr;
    int bestRank = -1;
    for (const CardRef& r : cardsObj) {
        Card* c = CardOf(r.get());
        if (!c)
            continue;
        CardGroup* g = GroupOf(r.get());
        if (g && g->isMeld())
            continue;
        // Strictly higher: the earliest card wins a tie.
        if (c->CV.Rank > bestRank) {
            bestRank = c->CV.Rank;
            best = r.get();
        }
    }
    if (!best)
        return;
    // Selecting comes first because OnDiscardCard takes its card from selectedCards and accepts
    // exactly one.
    CardOf(best)->selectCard();
    OnDiscardCard();
}
