// The bot's decisions (part of class Bot): the discard choice, the spreads, the hits and the
// declarations.
#include "game/bots/Bot.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/bots/BotCardGroup.h"
#include "game/bots/BotHelper.h"
#include "game/bots/DiscardPriority.h"
#include "game/bots/HitChoice.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/MeldRules.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"

using engine::GameObject;

namespace {

// The cards as the discard choice sees them, in list order.
std::vector<DiscardOption> DiscardOptions(const std::vector<Bot::CardRef>& cards) {
    // Null entries get an option too, so position i here is position i in the source list.
    // ChooseDiscard answers with an index, and that index is used directly on the source list.
    std::vector<DiscardOption> out;
    out.reserve(cards.size());
    for (const Bot::CardRef& r : cards) {
        DiscardOption o;
        o.present = static_cast<bool>(r);
        if (const Card* c = BotHelper::CardOf(r.get()))
            o.value = c->CV;
        o.inMeld = BotHelper::isPartOfMeld(r.get());
        o.setCandidate = BotHelper::canMakeSet(r.get());
        o.runCandidate = BotHelper::canMakeSequence(r.get());
        out.push_back(o);
    }
    return out;
}

}  // namespace

// Rebuilds discardCards from the lists the groups offer, so it reflects the groups as they are
// now. Call it again after cards have moved between groups or left the hand.
void Bot::FindDiscardableCards() {
    discardCards.clear();
    for (const auto& g : groupedCards) {
        if (!g)
            continue;
        for (const CardRef& r : g->discardCard) {
            // Only cards still in the hand, each once: a group's list may still name a card that
            // has since moved on.
            if (!InHand(r.get()))
                continue;
            if (std::any_of(discardCards.begin(), discardCards.end(),
                            [&](const CardRef& d) { return d == r; }))
                continue;
            discardCards.push_back(r);
        }
    }
    BotHelper::SortCards(discardCards);
}

// A card that belongs to no group counts as free, because the three helper checks all answer false
// when they find no group.
bool Bot::IsFree(const GameObject* card) {
    return !BotHelper::isPartOfMeld(card) && !BotHelper::canMakeSet(card) &&
           !BotHelper::canMakeSequence(card);
}

// Picks the card to throw without removing it from the hand. A single selected card comes first,
// then the choice of ChooseDiscard, then a random card. The result is null for an empty hand.
GameObject* Bot::GetDiscadableCard() {
    if (selectedCards.size() == 1) {
        engine::Debug::Log("Throw card from selected cards");
        GameObject* card = selectedCards[0].get();
        // The selection is used up even when the card turns out not to be free; the normal choice
        // then follows.
        clearSelectedCards();
        if (card && IsFree(card))
            return card;
    }
    // Sort before building the options: the pick's index refers to the sorted order of
    // discardCards.
    BotHelper::SortCards(discardCards);
    const std::vector<DiscardOption> hand = DiscardOptions(cardsObj);
    const DiscardPick pick = ChooseDiscard(hand, DiscardOptions(discardCards));
    // The rule also tells which list the index belongs to: HighCandidate and AnyCandidate point
    // into discardCards, the other rules handled here into cardsObj. Mixing them up would return
    // an unrelated card.
    switch (pick.rule) {
        case DiscardRule::Duplicate:
            engine::Debug::Log("throwing duplicate cards");
            return cardsObj[*pick.index].get();
        case DiscardRule::HighCandidate:
            engine::Debug::Log("throwing highest cardcards");
            return discardCards[*pick.index].get();
        case DiscardRule::AnyCandidate:
            engine::Debug::Log("THrowing any cards");
            return discardCards[*pick.index].get();
        default:
            break;
    }
    // The last resorts say each what they are about to try, in turn.
    engine::Debug::Log("<color=red>Discarding Un Melded Card From Object</coloe>");
    if (pick.rule == DiscardRule::FreeCard)
        return cardsObj[*pick.index].get();
    engine::Debug::Log("<color=red>Discarding Card From Possible Set </coloe>");
    if (pick.rule == DiscardRule::OutsideRunCandidate)
        return cardsObj[*pick.index].get();
    engine::Debug::Log("<color=red>Discarding Card From Possible Sequence</coloe>");
    if (pick.rule == DiscardRule::OutsideMeld)
        return cardsObj[*pick.index].get();
    engine::Debug::Log("<color=red>Discarding Random Card From Object</coloe>");
    if (cardsObj.empty())
        return nullptr;
    // No rule filters this draw, so it may hit a card of any group. The size is passed as the
    // upper bound, so the indexing relies on Range leaving that bound out.
    return cardsObj[engine::Random::Range(0, static_cast<int>(cardsObj.size()))].get();
}

// Moves a finished group from the hand to the table. Without a spread holder it returns before
// touching anything, so the group stays in the hand intact.
void Bot::OnSpread(BotCardGroup* group) {
    if (!group)
        return;
    if (!spreadCardManager) {
        engine::Debug::LogError("Bot seat has no spread holder");
        return;
    }
    group->clearCardsWithInHand();
    group->clearDiscardCards();
    group->clearMissingCards();
    // A copy, so that the loop below does not depend on the group's own list while its cards leave
    // the hand.
    const std::vector<CardRef> cards = group->group;
    spreadCardManager->addGroup(cards);
    std::erase_if(groupedCards, [&](const engine::Ref<BotCardGroup>& g) { return g == group; });
    for (const CardRef& r : cards)
        RemoveCard(r.get());
    // Emptying the list first makes UpdateGroup take its empty-group path, in which the group
    // leaves the bot and is destroyed. Do not use the group after this call.
    group->group.clear();
    group->UpdateGroup();
    clearBotGroups();
    FindDiscardableCards();
    if (!cardsObj.empty())
        ShowDeclareAnimation("Spread");
}

// The index k counts from 0 while playerID counts from 1, so a human with playerID 1 is found at k
// = 0. Other seats are looked up in the board's Players list. The result is null for an index out
// of range or a seat without a holder.
SpreadCardManager* Bot::SpreadsOfSeat(int k) const {
    BoardManager* board = BoardManager::instance.get();
    if (!board || k < 0 || k >= board->playerCount())
        return nullptr;
    Seat* human = board->HumanSeat();
    if (human && k + 1 == human->playerID)
        return human->spreadCardManager.get();
    const engine::Ref<GameObject>& seatObj = board->Players[static_cast<size_t>(k)];
    Seat* seat = seatObj ? seatObj->GetComponent<Seat>() : nullptr;
    return seat ? seat->spreadCardManager.get() : nullptr;
}

// Fills two structures of the same shape: the returned table holds plain values for ChooseHit, and
// spreads holds the matching objects. A hit's seat and spread indices are valid in both.
TableSpreads Bot::SpreadsOnTable(std::vector<std::vector<SpreadCardsGroup*>>& spreads) const {
    TableSpreads table;
    spreads.clear();
    const int seats = BoardManager::instance ? BoardManager::instance->playerCount() : 0;
    for (int k = 0; k < seats; ++k) {
        // Both lists get an entry before the holder is checked, so a seat without spreads still
        // keeps its index.
        table.emplace_back();
        spreads.emplace_back();
        SpreadCardManager* holder = SpreadsOfSeat(k);
        if (!holder)
            continue;
        for (const CardRef& obj : holder->sprededCards) {
            SpreadCardsGroup* spread = obj ? obj->GetComponentInChildren<SpreadCardsGroup>(true) : nullptr;
            if (!spread)
                continue;
            LaidSpread laid{spread->meld, spread->Values()};
            MeldRules::Sort(laid.cards);
            table.back().push_back(std::move(laid));
            spreads.back().push_back(spread);
        }
    }
    return table;
}

// Walks the hand once and lays every card that fits a spread at its turn. The position moves on
// only past a card with no hit, because a laid card leaves its slot to the next one: after a hit
// at position 1, the former card 2 is at position 1.
engine::Routine Bot::TryHit() {
    std::vector<std::vector<SpreadCardsGroup*>> spreads;
    TableSpreads table = SpreadsOnTable(spreads);
    size_t pos = 0;
    while (pos < cardsObj.size()) {
        CardRef card = cardsObj[pos];
        if (!card) {
            cardsObj.erase(cardsObj.begin() + static_cast<std::ptrdiff_t>(pos));
            continue;
        }
        Card* c = BotHelper::CardOf(card.get());
        const std::optional<HitTarget> hit = c ? ChooseHit(c->CV, table) : std::nullopt;
        if (!hit) {
            ++pos;
            continue;
        }
        // Held as a Ref because the spread may disappear during the animation; the raw pointers in
        // spreads would not show that.
        engine::Ref<SpreadCardsGroup> target = spreads[hit->seat][hit->spread];
        c->isFaceUp = true;
        c->ViewCard();
        ShowDeclareAnimation("Hit");
        co_await showAnimation(card, target->gameObject(), 0.5f);
        // Time has passed and the table is about to change: look at it afresh.
        table = SpreadsOnTable(spreads);
        // The card vanished during the wait. The position stays, so the check at the top of the
        // loop can drop the empty slot.
        if (!card)
            continue;
        RemoveCard(card.get());
        clearSelectedCards();
        if (target)
            target->addCard(card.get());
        else
            cardsObj.insert(cardsObj.begin() + static_cast<std::ptrdiff_t>(pos),
                            card);  // nowhere to go: keep it
        // The spread has grown, so the next card must be compared with its new ends or suits.
        table = SpreadsOnTable(spreads);
    }
}

bool Bot::canBeHit(const CardValue& cv) const {
    std::vector<std::vector<SpreadCardsGroup*>> spreads;
    return ChooseHit(cv, SpreadsOnTable(spreads)).has_value();
}

// Takes effect only while the game is running. The state changes before the final discard, so a
// further declaration set off by that discard stops at the guard.
void Bot::Declare(Enums::GameState state, const std::string& banner) {
    BoardManager* board = BoardManager::instance.get();
    if (!board || board->gameState != Enums::GameState::Running)
        return;
    board->gameState = state;
    board->knockPlayerId = playerID;
    knocked = true;
    findUnmeldedCards();
    ShowDeclareAnimation(banner);
    if (handCard)
        handCard->SetAsLastSibling();
    View(true);
}

void Bot::OnKnock() {
    Declare(Enums::GameState::Knock, "Knock");
}

void Bot::OnTonk() {
    Declare(Enums::GameState::Tonk, "Tonk");
}

// Selects the highest-ranked card outside a meld and discards it. If all cards are melded, the
// selection stays empty and nothing is discarded.
void Bot::findUnmeldedCards() {
    clearSelectedCards();
    GameObject* best = nullptr;
    int bestRank = 0;
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (!c || BotHelper::isPartOfMeld(r.get()))
            continue;
        // The strict comparison keeps the earlier card on a tie: of ranks 4, 11, 11 the first 11
        // is chosen.
        if (!best || c->CV.Rank > bestRank) {
            best = r.get();
            bestRank = c->CV.Rank;
        }
    }
    if (!best)
        return;
    addSelectedCards(best);
    OnDiscardCard();
}
