/*
 * Plays the human's seat as a small state machine that is advanced one call at a time and presses
 * at most one button per call. A turn runs from the draw, through waiting for the card to arrive,
 * one try at joining it to its suit and any spreads on offer, to the throw and then Done. The
 * progress between calls is held in drawnAt_, landed_ and grouped_, which a draw sets afresh and
 * Reset clears for a new round.
 */
#include "app/sim/HumanPolicy.h"

#include "engine/ui/Button.h"
#include "game/player/CardGroup.h"
#include "game/player/User.h"
#include "game/table/Card.h"

namespace {

// Null at any missing link: no object, no Card on it, or a card that belongs to no group.
CardGroup* GroupOfCard(engine::GameObject* card) {
    Card* c = card ? card->GetComponent<Card>() : nullptr;
    return c && c->groupParent ? c->groupParent->GetComponent<CardGroup>() : nullptr;
}

}  // namespace

bool HumanPolicy::Pressable(engine::Button* button) {
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable();
}

bool HumanPolicy::Pressable(const engine::Ref<engine::Button>& button) {
    return Pressable(button.get());
}

engine::Button* HumanPolicy::ButtonOn(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<engine::Button>() : nullptr;
}

void HumanPolicy::Reset() {
    drawnAt_ = -1;
    grouped_ = landed_ = false;
}

void HumanPolicy::Act() {
    User* user = User::instance.get();
    if (!user)
        return;
    // Done comes first, so once it can be pressed nothing else is tried.
    if (Pressable(user->doneButton)) {
        user->doneButton->Press();
        return;
    }
    if (user->canDrawCard && Pressable(user->newCardButton)) {
        // The size is taken before the press: with 5 cards in hand drawnAt_ is 5, and the card
        // counts as landed once the hand holds more than 5 and exactly one card is selected.
        drawnAt_ = static_cast<int>(user->cardsObj.size());
        grouped_ = landed_ = false;
        user->newCardButton->Press();
        return;
    }
    if (!user->canDiscardCard || drawnAt_ < 0)
        return;
    // Wait for the drawn card to land and be raised as the selection.
    if (!landed_) {
        if (static_cast<int>(user->cardsObj.size()) <= drawnAt_ || user->selectedCards.size() != 1)
            return;
        landed_ = true;
    }
    if (!grouped_) {
        // Set before the attempt, so a failed join is not retried on later calls of the same turn.
        grouped_ = true;
        if (JoinSuit(*user))
            return;
    }
    for (const engine::Ref<CardGroup>& g : user->groupedCards) {
        engine::Button* spread = g ? ButtonOn(g->spreadButton) : nullptr;
        if (Pressable(spread)) {
            spread->Press();
            return;
        }
    }
    if (Pressable(user->throwHighestButton)) {
        user->throwHighestButton->Press();
        // Back to -1, so nothing but Done or a new draw is pressed from here on.
        drawnAt_ = -1;
    }
}

// Relies on Act having seen exactly one selected card, since front() needs a non-empty list. Skips
// the card's own group and empty ones, which would otherwise pass the suit test with no cards to
// compare.
bool HumanPolicy::JoinSuit(User& user) {
    engine::GameObject* drawn = user.selectedCards.front().get();
    Card* card = drawn ? drawn->GetComponent<Card>() : nullptr;
    if (!card)
        return false;
    CardGroup* own = GroupOfCard(drawn);
    for (const engine::Ref<CardGroup>& g : user.groupedCards) {
        if (!g || g.get() == own || g->group.empty())
            continue;
        bool sameSuit = true;
        for (const auto& r : g->group) {
            Card* c = r ? r->GetComponent<Card>() : nullptr;
            if (!c || c->CV.Suit != card->CV.Suit)
                sameSuit = false;
        }
        engine::Button* addHere = ButtonOn(g->addHereButton);
        if (sameSuit && Pressable(addHere)) {
            addHere->Press();
            return true;
        }
    }
    return false;
}
