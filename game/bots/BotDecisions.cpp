// The bot's decisions (part of class Bot): the discard choice, the spreads, the hits and the
// declarations.
#include "game/bots/Bot.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/bots/BotCardGroup.h"
#include "game/bots/BotHelper.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"

using engine::GameObject;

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

bool Bot::IsFree(const GameObject* card) {
    return !BotHelper::isPartOfMeld(card) && !BotHelper::canMakeSet(card) &&
           !BotHelper::canMakeSequence(card);
}

GameObject* Bot::GetDiscadableCard() {
    if (selectedCards.size() == 1) {
        engine::Debug::Log("Throw card from selected cards");
        GameObject* card = selectedCards[0].get();
        clearSelectedCards();
        if (card && IsFree(card))
            return card;
    }
    BotHelper::SortCards(discardCards);
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (c && BotHelper::hasDuplicateCards(c->CV, cardsObj) && IsFree(r.get())) {
            engine::Debug::Log("throwing duplicate cards");
            return r.get();
        }
    }
    for (auto it = discardCards.rbegin(); it != discardCards.rend(); ++it) {
        const Card* c = BotHelper::CardOf(it->get());
        if (c && c->CV.Rank >= 10 && IsFree(it->get())) {
            engine::Debug::Log("throwing highest cardcards");
            return it->get();
        }
    }
    for (auto it = discardCards.rbegin(); it != discardCards.rend(); ++it) {
        if (*it && IsFree(it->get())) {
            engine::Debug::Log("THrowing any cards");
            return it->get();
        }
    }
    engine::Debug::Log("<color=red>Discarding Un Melded Card From Object</coloe>");
    for (const CardRef& r : cardsObj)
        if (r && IsFree(r.get()))
            return r.get();
    engine::Debug::Log("<color=red>Discarding Card From Possible Set </coloe>");
    for (const CardRef& r : cardsObj)
        if (r && !BotHelper::isPartOfMeld(r.get()) && !BotHelper::canMakeSequence(r.get()))
            return r.get();
    engine::Debug::Log("<color=red>Discarding Card From Possible Sequence</coloe>");
    for (const CardRef& r : cardsObj)
        if (r && !BotHelper::isPartOfMeld(r.get()))
            return r.get();
    engine::Debug::Log("<color=red>Discarding Random Card From Object</coloe>");
    if (cardsObj.empty())
        return nullptr;
    return cardsObj[engine::Random::Range(0, static_cast<int>(cardsObj.size()))].get();
}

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
    const std::vector<CardRef> cards = group->group;
    spreadCardManager->addGroup(cards);
    std::erase_if(groupedCards, [&](const engine::Ref<BotCardGroup>& g) { return g == group; });
    for (const CardRef& r : cards)
        RemoveCard(r.get());
    group->group.clear();
    group->UpdateGroup();
    clearBotGroups();
    FindDiscardableCards();
    if (!cardsObj.empty())
        ShowDeclareAnimation("Spread");
}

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

engine::Routine Bot::TryHit() {
    size_t pos = 0;
    while (pos < cardsObj.size()) {
        CardRef card = cardsObj[pos];
        if (!card) {
            cardsObj.erase(cardsObj.begin() + static_cast<std::ptrdiff_t>(pos));
            continue;
        }
        engine::Ref<SpreadCardsGroup> target;
        const int seats = BoardManager::instance ? BoardManager::instance->playerCount() : 0;
        for (int k = 0; k < seats && !target; ++k)
            if (SpreadCardManager* holder = SpreadsOfSeat(k))
                target = holder->isRequired(card.get());
        if (!target) {
            ++pos;
            continue;
        }
        if (Card* c = BotHelper::CardOf(card.get())) {
            c->isFaceUp = true;
            c->ViewCard();
        }
        ShowDeclareAnimation("Hit");
        co_await showAnimation(card, target->gameObject(), 0.5f);
        if (!card)
            continue;
        RemoveCard(card.get());
        clearSelectedCards();
        if (target)
            target->addCard(card.get());
        else
            cardsObj.insert(cardsObj.begin() + static_cast<std::ptrdiff_t>(pos),
                            card);  // nowhere to go: keep it
    }
}

bool Bot::canBeHit(const CardValue& cv) const {
    const int seats = BoardManager::instance ? BoardManager::instance->playerCount() : 0;
    for (int k = 0; k < seats; ++k)
        if (SpreadCardManager* holder = SpreadsOfSeat(k); holder && holder->isRequired(cv))
            return true;
    return false;
}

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

void Bot::findUnmeldedCards() {
    clearSelectedCards();
    GameObject* best = nullptr;
    int bestRank = 0;
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (!c || BotHelper::isPartOfMeld(r.get()))
            continue;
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
