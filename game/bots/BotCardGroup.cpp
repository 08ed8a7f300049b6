/*
 * Manages one cluster of a bot's cards: moves cards in and out, sorts and scores them, tests them
 * for a meld, and works out which cards would improve it and which may be thrown. Both addCards
 * and removeCard end in UpdateGroup, which destroys an emptied group and otherwise refreshes all
 * that depends on the cards. FindMissingCards then fills the wanted or the discard list, and
 * CreateSequences and CreatePureSequence split chains off through the owner's createGroup. A
 * card's groupParent and its scene parent must both agree with the group that lists it.
 */
#include "game/bots/BotCardGroup.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/LayoutGroup.h"
#include "game/bots/BotGroupOwner.h"
#include "game/bots/BotHelper.h"
#include "game/table/Card.h"
#include "game/table/CardModel.h"
#include "game/table/MeldRules.h"

namespace {
// Null when the object has no Card. The pointer leads into the Card itself, so it must not outlive
// it.
const CardValue* ValueOf(const engine::GameObject* card) {
    const Card* c = BotHelper::CardOf(card);
    return c ? &c->CV : nullptr;
}
}  // namespace

// Cards without a value are left out, so the result can be shorter than the group and its indices
// need not match.
std::vector<CardValue> BotCardGroup::values() const {
    std::vector<CardValue> out;
    out.reserve(group.size());
    for (const CardRef& card : group)
        if (const CardValue* v = ValueOf(card.get()))
            out.push_back(*v);
    return out;
}

// ---- Group content ----

void BotCardGroup::addCards(const std::vector<CardRef>& cards) {
    // A copy: the list may be one of ours (reqCardInHand), which the updates below may empty.
    const std::vector<CardRef> list = cards;
    for (const CardRef& ref : list) {
        engine::GameObject* card = ref.get();
        Card* c = BotHelper::CardOf(card);
        if (!c)
            continue;
        // A card that is already here is not listed twice.
        if (c->groupParent == gameObject())
            continue;
        if (c->groupParent) {
            BotCardGroup* other = c->groupParent->GetComponent<BotCardGroup>();
            // A card that has left the hand (onto a spread) meanwhile is not taken.
            if (!other)
                continue;
            // The old group lets go first: its removeCard clears groupParent and moves the card to
            // the hand container, and the lines below then set both for this group. The old group
            // is destroyed if this was its last card.
            other->removeCard(card);
        }
        c->saveGroupParent(gameObject());
        card->SetParent(gameObject());
        group.push_back(card);
    }
    // Runs once after the whole list has joined, so the meld test sees all the cards together and
    // not each step on the way.
    UpdateGroup();
    if (bot)
        bot->CalculatePoints();
}

void BotCardGroup::addCard(engine::GameObject* card) {
    addCards({CardRef(card)});
}

// Also accepts a card that is not listed, in which case the group is only refreshed. Taking out
// the last card destroys the group through UpdateGroup.
void BotCardGroup::removeCard(engine::GameObject* card) {
    auto it = std::find_if(group.begin(), group.end(), [&](const CardRef& r) { return r.get() == card; });
    if (it != group.end())
        group.erase(it);
    if (Card* c = BotHelper::CardOf(card)) {
        // Cleared only while it still names this group, so a card already claimed by another keeps
        // its new owner.
        if (c->groupParent == gameObject())
            c->groupParent.reset();
    }
    // A card is never left under a group that may be destroyed: it goes back to the hand container
    // until its new owner takes it (in the same step).
    if (card && card->parent() == gameObject() && bot && bot->handCard)
        card->SetParent(bot->handCard.get());
    UpdateGroup();
}

// Brings everything derived from the cards up to date after a change. CheckMeld may hand the group
// to the bot, so the points and the layout come after it and use the group as it then stands.
void BotCardGroup::UpdateGroup() {
    std::erase_if(group, [](const CardRef& r) { return !r; });
    if (group.empty()) {
        // The owner forgets the group before its object is destroyed, so its list does not keep a
        // dead entry.
        if (bot)
            bot->ForgetGroup(this);
        engine::Destroy(gameObject());
        return;
    }
    SortCards();
    CheckMeld();
    CountPoints();
    RebuildLayout();
}

void BotCardGroup::SortCards() {
    // What std::stable_sort gives (a stable order is the one order), by insertion: a group holds a
    // handful of cards and is sorted after every change, and the library's sort asks for a buffer.
    for (size_t i = 1; i < group.size(); ++i)
        for (size_t j = i; j > 0 && sort{}(group[j], group[j - 1]); --j)
            std::swap(group[j], group[j - 1]);
    // The order of the children follows the sorted list, which is the order the row places them
    // in. A card parented elsewhere is left where it is.
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i] && group[i]->parent() == gameObject())
            group[i]->SetSiblingIndex(static_cast<int>(i));
}

// A run is tested before a set, and anything else is deadwood. The stripe and meld are set before
// OnSpread, so the owner already sees the new kind when it is called.
void BotCardGroup::CheckMeld() {
    if (IsPureRun()) {
        if (stripe)
            stripe->color = MeldRules::StripeColor(Enums::Meld::Run);
        meld = Enums::Meld::Run;
        if (bot)
            bot->OnSpread(this);
    } else if (IsSet()) {
        if (stripe)
            stripe->color = MeldRules::StripeColor(Enums::Meld::Set);
        meld = Enums::Meld::Set;
        if (bot)
            bot->OnSpread(this);
    } else {
        if (stripe)
            stripe->color = MeldRules::StripeColor(Enums::Meld::DeadWood);
        meld = Enums::Meld::DeadWood;
    }
}

// Every group is checked after every change, and most hold fewer than three cards: those are no
// meld whatever their values, so no list of values is made for them.
bool BotCardGroup::IsPureRun() const {
    return group.size() >= 3 && MeldRules::IsPureRun(values());
}
bool BotCardGroup::IsSet() const {
    return group.size() >= 3 && MeldRules::IsSet(values());
}
void BotCardGroup::CountPoints() {
    // MeldRules::Points of values(), without the list.
    int sum = 0;
    for (const CardRef& card : group)
        if (const CardValue* v = ValueOf(card.get()))
            sum += v->Rank;
    points = sum;
}

void BotCardGroup::RebuildLayout() {
    // Only this group's own row is placed now; the hand container re-lays the groups in the frame's
    // layout step (its children changed, so it is dirty).
    auto* row = GetComponent<engine::LayoutGroup>();
    if (!row || group.empty())
        return;
    // The group's rect fits its row of cards, so the hand container can lay the groups side by side.
    const engine::Vec2 card = group.front()->transform().size();
    const float n = static_cast<float>(group.size());
    // There is one gap fewer than there are cards: three cards 88 wide with a spacing of 5 need 88
    // * 3 + 5 * 2 = 274.
    transform().SetSize({card.x * n + row->spacing * (n - 1), card.y});
    row->Rebuild();
}

// ---- Analysis ----

std::vector<CardValue> BotCardGroup::getSetCardsValues(int rank) {
    return {CardValue(1, rank), CardValue(2, rank), CardValue(3, rank), CardValue(4, rank)};
}

// Null when no card has a value. Of cards that compare equal the first is kept, here and in
// GetMaxCard.
engine::GameObject* BotCardGroup::GetMinCard(const std::vector<CardRef>& cards) {
    engine::GameObject* best = nullptr;
    for (const CardRef& r : cards) {
        const CardValue* v = ValueOf(r.get());
        if (!v)
            continue;
        if (!best || ValueOf(best)->CompareTo(*v) > 0)
            best = r.get();
    }
    return best;
}

engine::GameObject* BotCardGroup::GetMaxCard(const std::vector<CardRef>& cards) {
    engine::GameObject* best = nullptr;
    for (const CardRef& r : cards) {
        const CardValue* v = ValueOf(r.get());
        if (!v)
            continue;
        if (!best || v->CompareTo(*ValueOf(best)) > 0)
            best = r.get();
    }
    return best;
}

bool BotCardGroup::hasThisCard(const CardValue& cv, const std::vector<CardRef>& cards) {
    return std::any_of(cards.begin(), cards.end(), [&](const CardRef& r) {
        const CardValue* v = ValueOf(r.get());
        return v && v->equals(cv);
    });
}

// A card held once matches itself and gives a count of 1, so only a second equal card makes this
// true.
bool BotCardGroup::hasDuplicateCards(const CardValue& cv, const std::vector<CardRef>& cards) {
    int count = 0;
    for (const CardRef& r : cards)
        if (const CardValue* v = ValueOf(r.get()); v && v->equals(cv))
            ++count;
    return count > 1;
}

// Lists the ranks from min to max in one suit, and goes on past them while the list is shorter
// than the group. Cards 5, 5, 6 give 5, 6, 7, as three entries are needed. The result is empty for
// two suits and runs downwards when max is 13, so callers should test for membership and not rely
// on the order.
std::vector<CardValue> BotCardGroup::GetPossibleSeqFrom(const CardValue& min, const CardValue& max) const {
    std::vector<CardValue> span;
    if (min.Suit != max.Suit)
        return span;
    const size_t n = group.size();
    const int s = min.Suit;
    // The spans only grow past the two cards when the group holds duplicates; ranks never leave
    // 1..13.
    if (min.Rank == 1) {
        for (int r = 1; r <= 13 && (r <= max.Rank || span.size() < n); ++r)
            span.emplace_back(s, r);
    } else if (max.Rank == 13) {
        for (int r = 13; r >= 1 && (r >= min.Rank || span.size() < n); --r)
            span.emplace_back(s, r);
    } else {
        int up = min.Rank;
        int down = min.Rank - 1;
        while (up <= max.Rank || span.size() < n) {
            if (up < 13) {
                span.emplace_back(s, up++);
            } else {
                if (down < 1)
                    break;
                span.insert(span.begin(), CardValue(s, down--));
            }
        }
    }
    return span;
}

// True when the ranks are all the same and the duplicate test finds nothing. It then rewrites the
// lists: nothing is to be thrown, and the suits not held are wanted. Holding rank 7 in suits 1 and
// 3 leaves 7 of suits 2 and 4 as missing.
bool BotCardGroup::isThisSet() {
    if (group.size() < 2)
        return false;
    for (size_t i = 1; i < group.size(); ++i) {
        const CardValue* prev = ValueOf(group[i - 1].get());
        const CardValue* cur = ValueOf(group[i].get());
        if (!prev || !cur || cur->Rank != prev->Rank || hasDuplicateCards(*prev))
            return false;
    }
    clearDiscardCards();
    clearMissingCards();
    // The loop has already found a value for each card, so this one is not null.
    const int rank = ValueOf(group[0].get())->Rank;
    for (const CardValue& v : getSetCardsValues(rank))
        if (!hasThisCard(v, group))
            addMissingCard(v);
    canBeSet = true;
    return true;
}

// Needs equal ranks only, so it also accepts a group with a doubled card that isThisSet turned
// down. Two 7s of suit 2 make the 7s of suits 1, 3 and 4 wanted.
bool BotCardGroup::CanBeSet() {
    if (group.size() < 2)
        return false;
    const CardValue* first = ValueOf(group[0].get());
    if (!first)
        return false;
    for (const CardRef& r : group) {
        const CardValue* v = ValueOf(r.get());
        if (!v || v->Rank != first->Rank)
            return false;
    }
    bool added = false;
    for (int suit = 1; suit <= 4; ++suit) {
        const bool held = std::any_of(group.begin(), group.end(), [&](const CardRef& r) {
            const CardValue* v = ValueOf(r.get());
            return v && v->Suit == suit;
        });
        if (held)
            continue;
        // addMissingCard skips a value that is already listed, so a change in size shows whether
        // something new was added.
        const size_t before = missingCards.size();
        addMissingCard(CardValue(suit, first->Rank));
        added = added || missingCards.size() != before;
    }
    if (added)
        engine::Debug::Log("<color=red>This CAn Be Set</color>");
    return true;
}

// Works out what the group is waiting for. Sets are tried first; otherwise the lowest and highest
// cards span a possible run, and the gaps in it decide. A group with no prospect goes to
// ChoosDiscardCard, which offers its cards for discard.
void BotCardGroup::FindMissingCards() {
    canBeSeq = false;
    canBeSet = false;
    if (isThisSet())
        return;
    if (CanBeSet())
        return;

    engine::GameObject* minCard = GetMinCard(group);
    engine::GameObject* maxCard = GetMaxCard(group);
    // A single card is both lowest and highest and spans no run.
    if (!minCard || !maxCard || ValueOf(minCard)->equals(*ValueOf(maxCard))) {
        ChoosDiscardCard();
        return;
    }
    const CardValue min = *ValueOf(minCard);
    const CardValue max = *ValueOf(maxCard);
    const std::vector<CardValue> span = GetPossibleSeqFrom(min, max);
    if (span.empty()) {
        ChoosDiscardCard();
        return;
    }

    reCards = "";
    std::vector<CardValue> gaps;
    bool duplicate = false;
    for (const CardValue& v : span) {
        if (!hasThisCard(v, group))
            gaps.push_back(v);
        if (hasDuplicateCards(v))
            duplicate = true;
    }

    std::vector<CardValue> candidates;
    // With no gap the run can grow at either end: 5, 6 waits for 4 and 7, while 1, 2 waits only
    // for 3 because ranks stop at 1 and 13. With one gap only the filler counts: 5, 7 waits for 6.
    // Two gaps, as in 5, 8, or a doubled card give up on the run.
    if (gaps.empty() && !duplicate) {
        if (min.Rank != 1)
            candidates.emplace_back(min.Suit, min.Rank - 1);
        if (max.Rank != 13)
            candidates.emplace_back(max.Suit, max.Rank + 1);
        canBeSeq = true;
    } else if (!duplicate && gaps.size() == 1) {
        candidates.push_back(gaps[0]);
        canBeSeq = true;
    } else {
        ChoosDiscardCard();
    }
    if (!candidates.empty()) {
        // The earlier wishes are replaced, not added to, so cards that no longer fit are not kept
        // as wanted.
        clearMissingCards();
        for (const CardValue& v : candidates) {
            addMissingCard(v);
            reCards += CardModel::getRank(v.Rank) + ", ";
        }
    }
}

// A meld offers nothing for discard. In any other group all the cards become candidates and
// nothing is waited for any more.
void BotCardGroup::ChoosDiscardCard() {
    if (IsMeld(meld)) {
        clearDiscardCards();
        return;
    }
    clearMissingCards();
    clearDiscardCards();
    for (const CardRef& r : group)
        addDiscardard(r.get());
}

bool BotCardGroup::isRequired(engine::GameObject* card) const {
    const CardValue* v = ValueOf(card);
    return v && isRequired(*v);
}

bool BotCardGroup::isRequired(const CardValue& cv) const {
    return std::any_of(missingCards.begin(), missingCards.end(),
                       [&](const CardValue& m) { return m.equals(cv); });
}

// Tells whether the group would still be a meld without this card, by taking it out, testing and
// putting it back. Three cards or fewer are refused at once, since a meld needs three after the
// card has gone.
bool BotCardGroup::canSplit(engine::GameObject* card) {
    if (group.size() <= 3)
        return false;
    auto it = std::find_if(group.begin(), group.end(), [&](const CardRef& r) { return r.get() == card; });
    if (it == group.end())
        return false;
    group.erase(it);
    const bool stays = IsPureRun() || IsSet();
    // Back at the end; the next update re-sorts it.
    group.push_back(card);
    return stays;
}

// ---- Restructuring ----

void BotCardGroup::CreateSequences() {
    // Splits the sorted cards into chains of one suit whose neighbours are one or two ranks apart,
    // each becoming a group of its own. A meld is not broken up.
    if (IsMeld(meld))
        return;
    const std::vector<CardRef> cards = group;
    std::vector<std::vector<CardRef>> closed;
    std::vector<CardRef> chain;
    for (size_t i = 0; i + 1 < cards.size(); ++i) {
        const CardValue* a = ValueOf(cards[i].get());
        const CardValue* b = ValueOf(cards[i + 1].get());
        if (!a || !b)
            continue;
        const int diff = b->Rank - a->Rank;
        const bool last = i + 2 == cards.size();
        if (a->Suit == b->Suit && (diff == 1 || diff == 2)) {
            chain.push_back(cards[i]);
            if (last) {
                chain.push_back(cards[i + 1]);
                closed.push_back(chain);
            } else if (diff == 2 && chain.size() >= 2) {
                closed.push_back(chain);
                chain.clear();
            }
        } else {
            // The left card still belongs to the chain before the break: 3, 5, 9, 10 in one suit
            // gives 3, 5 and 9, 10. A chain of one card is dropped and stays in this group.
            chain.push_back(cards[i]);
            if (chain.size() >= 2)
                closed.push_back(chain);
            chain.clear();
        }
    }
    for (const auto& c : closed) {
        // Tested before each split, because the cards left behind may meanwhile have become a
        // meld.
        if (IsMeld(meld) || !bot)
            break;
        bot->createGroup(c);
    }
    UpdateGroup();
}

// Moves a run without gaps into its own group. A break empties the chain, so what remains after
// the loop is the run that ends at the last card: 2, 5, 6, 7 in one suit gives 5, 6, 7 and leaves
// the 2 here.
void BotCardGroup::CreatePureSequence() {
    if (IsMeld(meld))
        return;
    const std::vector<CardRef> cards = group;
    std::vector<CardRef> chain;
    for (size_t i = 0; i + 1 < cards.size(); ++i) {
        const CardValue* a = ValueOf(cards[i].get());
        const CardValue* b = ValueOf(cards[i + 1].get());
        if (a && b && a->Suit == b->Suit && b->Rank - a->Rank == 1) {
            chain.push_back(cards[i]);
            if (i + 2 == cards.size())
                chain.push_back(cards[i + 1]);
        } else {
            chain.clear();
        }
    }
    // Fewer than three cards are no run worth a group.
    if (chain.size() > 2 && bot) {
        bot->createGroup(chain);
        engine::Debug::Log("Creating Pure Seq");
    }
    UpdateGroup();
}

// Takes in the cards found for it elsewhere in the hand, then analyses again, so that the missing
// cards are those of the enlarged group.
void BotCardGroup::AddCardsInGroup() {
    if (!reqCardInHand.empty())
        addCards(reqCardInHand);
    clearCardsWithInHand();
    FindMissingCards();
}

// ---- List upkeep ----

void BotCardGroup::addMissingCard(const CardValue& cv) {
    // Each value is listed once, which lets removeMissingCard stop at the first match.
    if (!isRequired(cv))
        missingCards.push_back(cv);
}

void BotCardGroup::removeMissingCard(const CardValue& cv) {
    auto it = std::find_if(missingCards.begin(), missingCards.end(),
                           [&](const CardValue& m) { return m.equals(cv); });
    if (it != missingCards.end())
        missingCards.erase(it);
}

// Does not look for duplicates; ChoosDiscardCard empties the list before filling it.
void BotCardGroup::addDiscardard(engine::GameObject* card) {
    discardCard.push_back(card);
}

void BotCardGroup::removeDiscardCard(engine::GameObject* card) {
    // Compares the object and not the value, so an equal card from another deck stays a candidate.
    auto it = std::find_if(discardCard.begin(), discardCard.end(),
                           [&](const CardRef& r) { return r.get() == card; });
    if (it != discardCard.end())
        discardCard.erase(it);
}
