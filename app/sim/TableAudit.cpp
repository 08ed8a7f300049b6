#include "app/sim/TableAudit.h"

#include <array>
#include <typeinfo>
#include <vector>

#include "engine/core/World.h"
#include "game/player/CardGroup.h"
#include "game/player/User.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/Deck.h"
#include "game/table/Waste.h"

namespace {

// Reverses the counter index used in CheckCards: index 14 gives 14 % 13 + 1 = 2 and 14 / 13 = 1,
// so "2 of diamonds". The index must lie in 0..51.
std::string CardName(int index) {
    static const char* const kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
    return std::to_string(index % 13 + 1) + " of " + kSuits[index / 13];
}

}  // namespace

// Dealt cards fly as blank backs and discarded ones are re-made on the pile, so blank objects and
// objects already being destroyed are not places.
std::string TableAudit::CheckCards() {
    if (!Dealer::instance || !Dealer::instance->deck)
        return "";
    std::array<int, 52> seen{};
    for (const CardValue& v : Dealer::instance->deck->cardValuesList) {
        if (v.Suit < 1 || v.Suit > 4 || v.Rank < 1 || v.Rank > 13)
            return "a card value outside the pack in the stock";
        ++seen[static_cast<size_t>((v.Suit - 1) * 13 + v.Rank - 1)];
    }
    // Every live Card, as FindObjectsOfType<Card>(true) gives them, without a list made per frame:
    // no type derives from Card, so they are the components of its one type.
    static const size_t cardType = engine::Component::TypeIndexOf(typeid(Card));
    const auto& live = engine::Component::liveByType();
    const std::vector<engine::Component*> none;
    for (engine::Component* component : cardType < live.size() ? live[cardType] : none) {
        const Card* card = static_cast<const Card*>(component);
        const CardValue& v = card->CV;
        if (v.Suit < 1 || v.Suit > 4 || v.Rank < 1 || v.Rank > 13 || card->gameObject()->destroyRequested())
            continue;
        ++seen[static_cast<size_t>((v.Suit - 1) * 13 + v.Rank - 1)];
    }
    // Checked after every frame, and every card is in one place nearly always: the counts are
    // looked at one by one only when not all of them are 1.
    int wrong = 0;
    for (int n : seen)
        wrong |= n ^ 1;
    for (int i = 0; wrong != 0 && i < 52; ++i) {
        if (seen[static_cast<size_t>(i)] != 1)
            return "the " + CardName(i) + " is in " + std::to_string(seen[static_cast<size_t>(i)]) +
                   " places";
    }
    if (Waste::instance && Waste::instance->wastePile.size() != Waste::instance->wastePileObjects.size())
        return "the discard pile's values and objects differ in length";
    return "";
}

std::string TableAudit::Describe() {
    std::string s = "state ";
    s +=
        BoardManager::instance ? std::to_string(static_cast<int>(BoardManager::instance->gameState)) : "none";
    s += ", turn of " + std::to_string(BoardManager::currentTurn);
    if (Dealer::instance && Dealer::instance->deck)
        s += ", stock " + std::to_string(Dealer::instance->deck->cardValuesList.size());
    if (User* u = User::instance.get()) {
        // The optional words appear only while their flag is set, so a missing "may draw" means
        // the flag is off.
        s += ", your hand " + std::to_string(u->cardsObj.size()) + " cards, selected " +
             std::to_string(u->selectedCards.size()) + (u->canDrawCard ? ", may draw" : "") +
             (u->canDiscardCard ? ", may discard" : "") + (u->knocked ? ", done" : "");
        for (const engine::Ref<CardGroup>& g : u->groupedCards) {
            if (!g)
                continue;
            s += ", group [";
            // Empty references and objects without a Card are passed over, so fewer cards can be
            // listed than the group has entries.
            for (const auto& r : g->group)
                if (Card* c = r ? r->GetComponent<Card>() : nullptr)
                    s += std::to_string(c->CV.Suit) + "/" + std::to_string(c->CV.Rank) + " ";
            s += "] meld " + std::to_string(static_cast<int>(g->meld));
            if (g->spreadButton && g->spreadButton->activeInHierarchy())
                s += " spreadable";
        }
        if (u->throwHighestButton && u->throwHighestButton->gameObject()->activeInHierarchy())
            s += ", throw shown";
    }
    return s;
}
