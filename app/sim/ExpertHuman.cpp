/*
 * Plays the human's seat by asking the expert policy for a decision and carrying it out on the
 * live table, one step a call. A turn runs from the draw, through a wait for the card to land, to
 * spreads, hits and then a knock or discard. The table is read afresh for each decision, so every
 * step sees what the last one changed.
 */
#include "app/sim/ExpertHuman.h"

#include "app/sim/HumanPolicy.h"
#include "engine/ui/Button.h"
#include "game/bots/TableViewReader.h"
#include "game/player/User.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"

namespace {

engine::GameObject* FindCard(const User& user, const CardValue& v) {
    for (const auto& c : user.cardsObj)
        if (const Card* card = c ? c->GetComponent<Card>() : nullptr; card && card->CV.equals(v))
            return c.get();
    return nullptr;
}

// Asks the seats in order from 1 and returns the first spread that takes the card, or null.
SpreadCardsGroup* SpreadFor(engine::GameObject* card) {
    BoardManager* board = BoardManager::instance.get();
    if (!board)
        return nullptr;
    for (int id = 1; id <= board->playerCount(); ++id) {
        Seat* seat = board->GetSeat(id);
        if (seat && seat->spreadCardManager)
            if (SpreadCardsGroup* s = seat->spreadCardManager->isRequired(card))
                return s;
    }
    return nullptr;
}

}  // namespace

void ExpertHuman::Reset() {
    drawnAt_ = -1;
    landed_ = false;
}

bool ExpertHuman::Select(User& user, const std::vector<CardValue>& cards) {
    // Cleared first, so cards left selected by an earlier try do not join this set.
    user.removeAllSelectedCards();
    for (const CardValue& v : cards) {
        engine::GameObject* c = FindCard(user, v);
        if (!c)
            return false;
        user.addToSelectedCards(c);
    }
    return true;
}

void ExpertHuman::Act() {
    User* user = User::instance.get();
    if (!user)
        return;
    if (HumanPolicy::Pressable(user->doneButton)) {
        user->doneButton->Press();
        return;
    }
    if (user->canDrawCard && HumanPolicy::Pressable(user->newCardButton)) {
        const TableView view = TableViewReader::Read(user->playerID);
        if (HumanPolicy::Pressable(user->KnockButton) && policy_.KnockBeforeDraw(view)) {
            user->KnockButton->Press();
            return;
        }
        // Noted before the press, so that the arrival of the card can be told by the hand growing
        // past it.
        drawnAt_ = static_cast<int>(user->cardsObj.size());
        landed_ = false;
        const ExpertPolicy::Draw draw = policy_.ChooseDraw(view);
        if (draw.takeDiscard && HumanPolicy::Pressable(user->faceupCardButton))
            user->faceupCardButton->Press();
        else
            user->newCardButton->Press();
        return;
    }
    if (!user->canDiscardCard || drawnAt_ < 0)
        return;
    // Checked once a turn: a hand of 5 grows to 6, but spreading 3 leaves 3, which is no longer
    // above 5 and would look like a card still to come.
    if (!landed_) {
        if (static_cast<int>(user->cardsObj.size()) <= drawnAt_ || user->cardsInFlight() > 0)
            return;
        landed_ = true;
    }
    const ExpertPolicy::Play play = policy_.ChoosePlay(TableViewReader::Read(user->playerID), false);
    if (!play.lay.melds.empty()) {
        if (Select(*user, play.lay.melds.front()))
            user->OnSpread();
        return;
    }
    if (!play.lay.hits.empty()) {
        engine::GameObject* card = FindCard(*user, play.lay.hits.front());
        // With no card or no spread to take it, the turn goes on to the knock or discard.
        if (SpreadCardsGroup* spread = card ? SpreadFor(card) : nullptr) {
            // As a drop of the card on the spread: out of the hand, onto the spread.
            user->removeAllSelectedCards();
            user->removeCard(card);
            spread->addCard(card);
            user->adjustSpacing();
            user->OnCardLeftHand();
            return;
        }
    }
    if (play.knock && HumanPolicy::Pressable(user->KnockButton)) {
        user->KnockButton->Press();
        drawnAt_ = -1;
        return;
    }
    // The card is selected before the button is asked, so the button is judged with the selection
    // made. If it cannot be pressed, drawnAt_ stays and the next call tries again.
    if (play.discard && Select(*user, {*play.discard}) && HumanPolicy::Pressable(user->discardCardButton)) {
        user->discardCardButton->Press();
        drawnAt_ = -1;
    }
}
