/*
 * Gathers the live board, deck, seats and discard pile into a plain TableView for one seat.
 * Spreads are read before hands, and the list of taken cards comes last, since it is checked
 * against everything gathered before it. Missing objects are skipped, which leaves the view's
 * defaults in place.
 */
#include "game/bots/TableViewReader.h"

#include <algorithm>

#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/Deck.h"
#include "game/table/MeldRules.h"
#include "game/table/Seat.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Waste.h"

namespace {

bool Holds(const std::vector<CardValue>& cards, const CardValue& v) {
    return std::any_of(cards.begin(), cards.end(), [&](const CardValue& c) { return c.equals(v); });
}

}  // namespace

TableView TableViewReader::Read(int playerId) {
    TableView view;
    // Without a board the caller gets the default view: an empty hand, no other seats and no
    // stock.
    BoardManager* board = BoardManager::instance.get();
    if (!board)
        return view;
    view.mode = BoardManager::mode;
    view.playerId = playerId;
    view.players = board->playerCount();
    view.mayTakeDiscard = !board->firstTurn;
    view.mayKnock = !board->firstTurn;
    if (Dealer::instance && Dealer::instance->deck)
        view.stockCount = static_cast<int>(Dealer::instance->deck->cardValuesList.size());
    if (Waste::instance)
        view.discards = Waste::instance->wastePile;

    std::vector<CardValue> laid;
    // One slot for each seat up front, so a seat that is missing or has laid nothing keeps its
    // index with an empty list.
    view.spreads.resize(static_cast<size_t>(view.players));
    for (int k = 0; k < view.players; ++k) {
        Seat* seat = board->GetSeat(k + 1);
        if (!seat || !seat->spreadCardManager)
            continue;
        for (const auto& obj : seat->spreadCardManager->sprededCards) {
            SpreadCardsGroup* spread = obj ? obj->GetComponent<SpreadCardsGroup>() : nullptr;
            if (!spread)
                continue;
            LaidSpread s;
            s.meld = spread->meld;
            s.cards = spread->Values();
            MeldRules::Sort(s.cards);
            // Copied before s is moved into the view below, which would leave its cards unusable
            // here.
            laid.insert(laid.end(), s.cards.begin(), s.cards.end());
            view.spreads[static_cast<size_t>(k)].push_back(std::move(s));
        }
    }

    for (int id = 1; id <= view.players; ++id) {
        Seat* seat = board->GetSeat(id);
        if (!seat)
            continue;
        if (id == playerId) {
            for (const auto& obj : seat->cardsObj)
                if (const Card* c = obj ? obj->GetComponent<Card>() : nullptr)
                    view.hand.push_back(c->CV);
            continue;
        }
        // Of the cards in another seat's hand only the number is read, not the values.
        TableView::Other other;
        other.playerId = id;
        other.cardCount = static_cast<int>(seat->cardsObj.size());
        view.others.push_back(std::move(other));
    }
    // A taken card is still in its taker's hand unless it has been seen since: thrown, laid, or
    // taken again by someone else.
    if (Waste::instance) {
        const auto& taken = Waste::instance->taken;
        for (size_t i = 0; i < taken.size(); ++i) {
            const CardValue& v = taken[i].card;
            bool later = false;
            // Only the last taking of a card counts: if seat 2 took and threw it and seat 3 then
            // took it, the first entry is dropped.
            for (size_t j = i + 1; j < taken.size() && !later; ++j)
                later = taken[j].card.equals(v);
            if (later || Holds(view.discards, v) || Holds(laid, v) || Holds(view.hand, v))
                continue;
            // The cap keeps the known cards from outnumbering those held. An entry of the reading
            // seat matches nothing, as others leaves that seat out.
            for (TableView::Other& o : view.others)
                if (o.playerId == taken[i].playerId && static_cast<int>(o.taken.size()) < o.cardCount)
                    o.taken.push_back(v);
        }
    }
    return view;
}
