/*
 * Answers the questions the bot's decisions ask about single cards and about the hand as a whole.
 * Card questions go from the object to its Card, then through groupParent to the BotCardGroup,
 * whose meld state and candidate flags give the answer; a missing link counts as "no". Hand
 * questions compare values and mostly pass over cards tied up in a run. Apart from SortCards,
 * which reorders the list it is given, nothing here changes cards or groups, so the answers are
 * only as current as the last group update.
 */
#include "game/bots/BotHelper.h"

#include <algorithm>
#include <utility>

#include "game/bots/BotCardGroup.h"
#include "game/table/Card.h"

// Two missing cards compare as equal, which keeps the ordering consistent, as std::stable_sort
// requires.
bool BotHelper::sort::operator()(const CardRef& a, const CardRef& b) const {
    const Card* ca = CardOf(a.get());
    const Card* cb = CardOf(b.get());
    if (!ca || !cb)
        return ca != nullptr && cb == nullptr;  // missing cards sort last
    return ca->CV.CompareTo(cb->CV) < 0;
}

Card* BotHelper::CardOf(const engine::GameObject* card) {
    return card ? card->GetComponent<Card>() : nullptr;
}

BotCardGroup* BotHelper::GroupOf(const engine::GameObject* card) {
    const Card* c = CardOf(card);
    if (!c || !c->groupParent)
        return nullptr;
    return c->groupParent->GetComponent<BotCardGroup>();
}

// A card that is itself in the hand counts too, hence more than one.
bool BotHelper::hasDuplicateCards(const CardValue& cv, const std::vector<CardRef>& hand) {
    int count = 0;
    for (const CardRef& card : hand)
        if (const Card* c = CardOf(card.get()); c && c->CV.equals(cv))
            ++count;
    return count > 1;
}

bool BotHelper::isRequired(const CardValue& cv, const std::vector<engine::Ref<BotCardGroup>>& groups) {
    for (const auto& g : groups)
        if (g && g->isRequired(cv))
            return true;
    return false;
}

bool BotHelper::isPartOfMeld(const engine::GameObject* card) {
    const BotCardGroup* g = GroupOf(card);
    return g && BotCardGroup::IsMeld(g->meld);
}

bool BotHelper::isPartOfPureMeld(const engine::GameObject* card) {
    const BotCardGroup* g = GroupOf(card);
    return g && g->meld == Enums::Meld::Run;
}

bool BotHelper::canMakeSequence(const engine::GameObject* card) {
    const BotCardGroup* g = GroupOf(card);
    return g && g->canBeSeq;
}

bool BotHelper::canMakeSet(const engine::GameObject* card) {
    const BotCardGroup* g = GroupOf(card);
    return g && g->canBeSet;
}

engine::GameObject* BotHelper::FirstOfValue(const CardValue& v, const std::vector<CardRef>& hand) {
    for (const auto& card : hand)
        if (const Card* c = CardOf(card.get()); c && c->CV.equals(v))
            return card.get();
    return nullptr;
}

std::string BotHelper::CardText(const CardValue& v) {
    return std::to_string(v.Rank) + " of " + std::to_string(v.Suit);
}

namespace {
bool RankExists(int rank) {
    return rank >= 1 && rank <= 13;
}
}  // namespace

// Cards of a set are accepted, cards of a run are not. Only the first card of each value is
// examined.
bool BotHelper::hasThisCards(const std::vector<CardValue>& values, const std::vector<CardRef>& hand) {
    for (const CardValue& v : values) {
        engine::GameObject* card = FirstOfValue(v, hand);
        if (!card || isPartOfPureMeld(card))
            return false;
    }
    return true;
}

// Tries both higher, both lower, then one on each side. For rank 12 the first pair would need 14
// and is skipped.
bool BotHelper::isMakingSeq(const CardValue& cv, const std::vector<CardRef>& hand) {
    const int r = cv.Rank;
    const std::pair<int, int> pairs[] = {{r + 1, r + 2}, {r - 1, r - 2}, {r - 1, r + 1}};
    for (auto [a, b] : pairs) {
        if (!RankExists(a) || !RankExists(b))
            continue;
        if (hasThisCards({CardValue(cv.Suit, a), CardValue(cv.Suit, b)}, hand))
            return true;
    }
    return false;
}

// Returns the two partner values, or an empty list. For ranks 2 to 12 they are checked against the
// hand; for 1 and 13 the caller must check them. Rank 7 tries 8 and 9, then 6 and 5, then 8 and 6.
std::vector<CardValue> BotHelper::getMakingSeq(const CardValue& cv, const std::vector<CardRef>& hand) {
    const int s = cv.Suit;
    const int r = cv.Rank;
    if (r == 1)
        return {CardValue(s, 2), CardValue(s, 3)};
    if (r == 13)
        return {CardValue(s, 12), CardValue(s, 11)};
    std::vector<std::pair<int, int>> tries;
    if (r == 12)
        tries = {{13, 11}, {10, 11}};
    else if (r == 2)
        tries = {{1, 3}, {3, 4}};
    else
        tries = {{r + 1, r + 2}, {r - 1, r - 2}, {r + 1, r - 1}};
    for (auto [a, b] : tries) {
        std::vector<CardValue> values{CardValue(s, a), CardValue(s, b)};
        if (hasThisCards(values, hand))
            return values;
    }
    return {};
}

// Counts each other suit once, so two hits plus the card itself make three different suits.
bool BotHelper::isMakingSet(const CardValue& cv, const std::vector<CardRef>& hand) {
    int count = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit == cv.Suit)
            continue;
        engine::GameObject* card = FirstOfValue(CardValue(suit, cv.Rank), hand);
        if (card && !isPartOfPureMeld(card))
            ++count;
    }
    return count >= 2;
}

void BotHelper::SortCards(std::vector<CardRef>& cards) {
    std::stable_sort(cards.begin(), cards.end(), sort{});
}
