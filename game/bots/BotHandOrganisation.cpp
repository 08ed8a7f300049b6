// The organisation of the bot's hand (part of class Bot): the groups after the deal, the full
// re-organisation with its required-card pass, and the place of a drawn card.
#include "game/bots/Bot.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "game/bots/BotCardGroup.h"
#include "game/bots/BotHelper.h"
#include "game/table/Card.h"

using engine::GameObject;

namespace {

// Whether no live group lies deeper than one level below the hand: then the groups in the hand are
// those on the hand and on its children, and the cards under them need no walk. The bot makes its
// groups as children of the hand, so this holds; the live groups are few, and no type derives from
// BotCardGroup (it is final), so they are the components of its one type.
bool GroupsAtMostOneBelow(const GameObject* hand) {
    static const size_t groupType = engine::Component::TypeIndexOf(typeid(BotCardGroup));
    const auto& live = engine::Component::liveByType();
    // An index past the end means the live table holds no list for this type, so no group can lie
    // deeper.
    if (groupType >= live.size())
        return true;
    // The table covers the live groups of every seat, so each is followed up through its parents.
    // Only a group that meets this hand from two or more levels below rules out the short walk.
    for (const engine::Component* c : live[groupType]) {
        const GameObject* g = c->gameObject();
        if (g == hand || g->parent() == hand)
            continue;
        for (const GameObject* up = g->parent(); up; up = up->parent())
            if (up == hand)
                return false;
    }
    return true;
}

void AddGroupsOf(const GameObject* obj, std::vector<BotCardGroup*>& out) {
    for (size_t i = 0; i < obj->componentCount(); ++i)
        if (auto* g = engine::ComponentCast<BotCardGroup>(obj->component(i)))
            out.push_back(g);
}

}  // namespace

std::vector<BotCardGroup*> Bot::GroupsInHand() const {
    if (!handCard)
        return {};
    // Asked several times in every re-organisation: what GetComponentsInChildren<BotCardGroup>(true)
    // gives, in the same order, without walking every card when no group lies deeper.
    const GameObject* hand = handCard.get();
    std::vector<BotCardGroup*> out;
    if (GroupsAtMostOneBelow(hand)) {
        out.reserve(static_cast<size_t>(hand->childCount()) + 1);  // one group a child, as a rule
        AddGroupsOf(hand, out);
        for (int i = 0; i < hand->childCount(); ++i)
            AddGroupsOf(hand->child(i), out);
    } else {
        out = hand->GetComponentsInChildren<BotCardGroup>(true);
    }
    // A group whose destruction was requested can still hang under the hand, so it is dropped here
    // whichever walk found it.
    std::erase_if(out, [](const BotCardGroup* g) { return g->gameObject()->destroyRequested(); });
    return out;
}

// Runs op over a snapshot, since op may fill, split or destroy groups during the loop. Each
// reference is tested again just before its call, and a group created during the pass is first
// reached by the next one.
void Bot::EveryGroupRuns(void (BotCardGroup::*op)()) {
    const std::vector<BotCardGroup*> inHand = GroupsInHand();
    std::vector<engine::Ref<BotCardGroup>> groups;
    groups.reserve(inHand.size());
    for (BotCardGroup* g : inHand)
        groups.emplace_back(g);
    for (const auto& g : groups)
        if (g && !g->gameObject()->destroyRequested())
            (g.get()->*op)();
}

BotCardGroup* Bot::createGroup(const std::vector<CardRef>& cards) {
    if (cards.empty() || !handCard)
        return nullptr;
    GameObject* obj = nullptr;
    if (groupPrefab) {
        obj = engine::Instantiate(groupPrefab, handCard.get());
    } else {
        obj = GameObject::Create("BotGroup", handCard.get());
        obj->AddComponent<BotCardGroup>();
    }
    obj->SetAsLastSibling();
    BotCardGroup* group = obj->GetComponent<BotCardGroup>();
    if (!group) {
        engine::Debug::LogError("Bot group template has no BotCardGroup");
        engine::Destroy(obj);
        return nullptr;
    }
    // The owner must be set before addCards, because filling updates the group and a finished meld
    // is handed to its bot at once. For the same reason the group enters groupedCards only after
    // it has survived the filling.
    group->bot = this;
    RebuildHandLayout();
    group->addCards(cards);
    // Laid on the table while being filled (or given nothing): not kept.
    if (group->group.empty() || obj->destroyRequested())
        return nullptr;
    groupedCards.emplace_back(group);
    return group;
}

BotCardGroup* Bot::createGroup() {
    if (selectedCards.empty())
        return nullptr;
    // The group is filled from a copy, so a change to the selection during the filling cannot
    // disturb the list being moved.
    const std::vector<CardRef> cards = selectedCards;
    BotCardGroup* group = createGroup(cards);
    if (group)
        group->gameObject()->SetAsFirstSibling();
    RebuildHandLayout();
    clearSelectedCards();
    return group;
}

void Bot::ForgetGroup(BotCardGroup* group) {
    std::erase_if(groupedCards, [group](const engine::Ref<BotCardGroup>& g) { return g == group; });
}

// Also drops references whose group is already gone; ForgetGroup removes just the entry of the one
// group it is given.
void Bot::clearBotGroups() {
    std::erase_if(groupedCards, [](const engine::Ref<BotCardGroup>& g) { return !g || g->group.empty(); });
}

// Builds one group per suit by way of the selection, then refines them. The hand is read anew for
// each suit, because a suit group that happens to be a meld is laid on the table while it fills,
// which can shorten the hand.
void Bot::OnCardDealt() {
    CalculatePoints();
    for (int suit = 1; suit <= 4; ++suit) {
        clearSelectedCards();
        for (const CardRef& r : std::vector<CardRef>(cardsObj)) {
            if (!r)
                continue;
            ShowInHand(r.get());
            if (const Card* c = BotHelper::CardOf(r.get()); c && c->CV.Suit == suit)
                addSelectedCards(r.get());
        }
        createGroup();
    }
    EveryGroupRuns(&BotCardGroup::CreatePureSequence);
    UpdateRequiredCards();
}

// The missing values are worked out last, because the two passes before it change which cards each
// group holds.
void Bot::CreateSeqFindMissing() {
    EveryGroupRuns(&BotCardGroup::CreateSequences);
    EveryGroupRuns(&BotCardGroup::CreatePureSequence);
    EveryGroupRuns(&BotCardGroup::FindMissingCards);
}

// Rebuilds the whole organisation: groups claim cards from each other, leftovers are regrouped by
// suit, and the sequence passes run again on those new groups before a same-rank group is tried.
// Discard candidates are chosen once the groups have settled. Setting isUpdatedCards at the end
// releases the waits in PlayTurn, so it must stay the last step.
void Bot::UpdateRequiredCards() {
    CreateSeqFindMissing();
    CheckWithInGrpForRequiredCards(6);
    regroupSuitCards();
    CreateSeqFindMissing();
    regroupSuitCards();
    CreatTrio();
    FindDiscardableCards();
    clearBotGroups();
    isUpdatedCards = true;
}

// Lets unfinished groups claim the cards they lack from the rest of the hand, repeating while a
// pass changes something. The argument is a pass counter, not a limit: started at 6, passes run
// for 6, 7, 8, 9 and 10, and the call with 11 stops, so two groups cannot pull cards back and
// forth forever.
void Bot::CheckWithInGrpForRequiredCards(int maxItr) {
    if (maxItr > 10) {
        engine::Debug::Log("<color=red>Force Stoping Recursive Call</color>");
        return;
    }
    engine::Debug::Log("<color=orange>Checking With in Group</color>");
    std::vector<CardRef> taken;
    bool changed = false;
    // The loop only records claims; the cards move in AddCardsInGroup afterwards, so every claim
    // is judged against the same arrangement.
    const std::vector<engine::Ref<BotCardGroup>> groups = groupedCards;
    const std::vector<CardRef> hand = cardsObj;
    for (const auto& g : groups) {
        for (const CardRef& r : hand) {
            if (!g)
                break;
            const Card* c = BotHelper::CardOf(r.get());
            if (!c || !c->groupParent)
                continue;
            // A finished meld claims nothing; the other groups claim only values they lack.
            if (BotCardGroup::IsMeld(g->meld) || !g->isRequired(c->CV))
                continue;
            // A card goes to one group per pass: the first in groupedCards order that needs it.
            if (std::any_of(taken.begin(), taken.end(), [&](const CardRef& t) { return t == r; }))
                continue;
            // A card may leave a meld only if the remaining cards still form one, so a meld of
            // three is never broken up.
            if (BotHelper::isPartOfMeld(r.get()) && !BotHelper::GroupOf(r.get())->canSplit(r.get()))
                continue;
            g->addCardWithIn(r.get());
            // The value counts as found from here on, so a second copy in the hand is not claimed
            // for the same gap.
            g->removeMissingCard(c->CV);
            taken.push_back(r);
            changed = true;
            engine::Debug::Log("This Group: " + g->gameObject()->name +
                               " Required This Card: " + BotHelper::CardText(c->CV));
        }
    }
    EveryGroupRuns(&BotCardGroup::AddCardsInGroup);
    EveryGroupRuns(&BotCardGroup::FindMissingCards);
    // Moved cards change what the groups lack, so another pass is worthwhile only after a claim.
    if (changed)
        CheckWithInGrpForRequiredCards(maxItr + 1);
}

// Collects the loose cards by suit, suit 3 going to index 2, and groups each suit that has at
// least two. The lists are complete before the first createGroup, since filling a group can lay
// cards on the table and change cardsObj.
void Bot::regroupSuitCards() {
    engine::Debug::Log("Creating Group of Discard cards");
    std::vector<CardRef> bySuit[4];
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (!c || c->CV.Rank == 0 || c->CV.Suit < 1 || c->CV.Suit > 4)
            continue;
        if (BotHelper::isPartOfMeld(r.get()) || BotHelper::canMakeSequence(r.get()))
            continue;
        bySuit[c->CV.Suit - 1].push_back(r);
    }
    for (const auto& list : bySuit)
        if (list.size() >= 2)
            createGroup(list);
}

void Bot::CreatTrio() {
    TryToMakeSet();
    EveryGroupRuns(&BotCardGroup::FindMissingCards);
}

// Groups loose cards of equal rank. Two are enough, so true can mean a mere pair that still waits
// for a third card. Only the lowest matching rank is handled per call: with pairs of 4s and 9s,
// the 4s are grouped and the 9s stay as they are.
bool Bot::TryToMakeSet() {
    std::vector<CardRef> byRank[13];
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (!c || c->CV.Rank < 1 || c->CV.Rank > 13 || BotHelper::isPartOfMeld(r.get()))
            continue;
        // Equal values count once, so two copies of 7 of 3 do not pass for a pair; the cards of a
        // list differ in suit.
        if (BotCardGroup::hasThisCard(c->CV, byRank[c->CV.Rank - 1]))
            continue;
        byRank[c->CV.Rank - 1].push_back(r);
    }
    for (const auto& list : byRank) {
        if (list.size() >= 2) {
            createGroup(list);
            return true;
        }
    }
    return false;
}

// Places a drawn card by the first case that fits: a group that lacks it, a duplicate, a run of
// three, a neighbour in suit, then equal ranks. The full re-organisation follows whichever case
// applied, and it sets the flag PlayTurn waits for.
void Bot::PutInToGroup(GameObject* card) {
    engine::Debug::Log("Try To Fit Card In Groups");
    const Card* c = BotHelper::CardOf(card);
    if (!c)
        return;
    const CardValue cv = c->CV;
    if (BotHelper::isRequired(cv, groupedCards)) {
        clearSelectedCards();
        // Adding the card can complete a group, which then leaves groupedCards through
        // ForgetGroup; looping over a copy keeps the iteration valid.
        const std::vector<engine::Ref<BotCardGroup>> groups = groupedCards;
        for (const auto& g : groups) {
            if (g && g->isRequired(cv)) {
                g->addCard(card);
                if (g)
                    g->CreatePureSequence();
                break;
            }
        }
    } else if (BotHelper::hasDuplicateCards(cv, cardsObj)) {
        engine::Debug::Log("You can Discard this Card");
        createGroup();
    } else if (TryToMakeSeq(card)) {
        engine::Debug::Log("Pure Sequence Created");
    } else if (TryToMakeInitSeq(card)) {
        engine::Debug::Log("Initial Sequence Created");
    } else if (TryToMakeSet()) {
        engine::Debug::Log("Set Created");
    }
    FindDiscardableCards();
    UpdateRequiredCards();
}

// Builds the run only when both partners are found. For 5 of 2 with 6 and 7 of that suit as the
// values returned, the list becomes 5, 6, 7 and the new group is a finished run, laid on the table
// at once.
bool Bot::TryToMakeSeq(GameObject* card) {
    const Card* c = BotHelper::CardOf(card);
    if (!c)
        return false;
    const std::vector<CardValue> values = BotHelper::getMakingSeq(c->CV, cardsObj);
    if (values.empty())
        return false;
    std::vector<CardRef> list{card};
    for (const CardValue& v : values) {
        GameObject* partner = BotHelper::FirstOfValue(v, cardsObj);
        if (!partner)
            return false;
        list.emplace_back(partner);
    }
    engine::Debug::Log("<color=orange>Making Seq From Waste pile</color>");
    createGroup(list);
    return true;
}

// Pairs the card with a neighbour in its suit, as the start of a run: a 9 takes the 8 or the 10,
// whichever comes first in the hand.
bool Bot::TryToMakeInitSeq(GameObject* card) {
    const Card* c = BotHelper::CardOf(card);
    if (!c)
        return false;
    if (BotHelper::hasDuplicateCards(c->CV, cardsObj))
        return false;
    const CardValue below(c->CV.Suit, c->CV.Rank - 1);
    const CardValue above(c->CV.Suit, c->CV.Rank + 1);
    GameObject* neighbour = nullptr;
    for (const CardRef& r : cardsObj) {
        const Card* h = BotHelper::CardOf(r.get());
        if (!h)
            continue;
        // The rank limits keep the search from wrapping: rank 1 has no neighbour below and rank 13
        // none above.
        if ((below.Rank >= 1 && h->CV.equals(below)) || (above.Rank <= 13 && h->CV.equals(above))) {
            neighbour = r.get();
            break;
        }
    }
    if (!neighbour)
        return false;
    engine::Debug::Log("Found Nearest Card");
    // A neighbour inside a meld ends the attempt; the one on the other side is not tried.
    if (BotHelper::isPartOfMeld(neighbour))
        return false;
    engine::Debug::Log("Creating group with nearest cards");
    createGroup({CardRef(neighbour), CardRef(card)});
    return true;
}
