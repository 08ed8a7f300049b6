// The human's selection and hand groups (part of class User): taking cards in and out of the
// selection, grouping them, and laying a selected meld on the table.
#include "game/player/User.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/player/CardGroup.h"
#include "game/settings/SoundManager.h"
#include "game/table/Card.h"
#include "game/table/HandSort.h"
#include "game/table/MeldRules.h"
#include "game/table/MoveObject.h"
#include "game/table/SpreadCardManager.h"

using CardRef = engine::Ref<engine::GameObject>;

// Keeps selectedCards, the list that grouping, spreading and discarding work from, and moves its
// cards into groups or onto the table. A tap toggles a card through addToSelectedCards or
// removeFromSelectedCards, and a change made there ends in SelectionChanged, which refreshes
// buttons and listeners. The grouping methods copy the selected hand cards to a local list, pass
// it to a CardGroup, then clear the selection. OnSpread takes its cards out through removeCard
// before the table row gets them, and sets isPlayed when the hand is empty, which lets TurnHandler
// finish.
void User::OnSelectCard(Card& card) {
    engine::GameObject* obj = card.gameObject();
    if (isSelected(obj)) {
        removeFromSelectedCards(obj);
        card.SetLifted(false);
    } else {
        addToSelectedCards(obj);
        card.SetLifted(true);
    }
}

void User::addToSelectedCards(engine::GameObject* card) {
    // Only cards of the hand can be selected (not one in flight to or from a pile).
    if (!inHand(card) || isSelected(card))
        return;
    selectedCards.emplace_back(card);
    SelectionChanged();
}

void User::removeFromSelectedCards(engine::GameObject* card) {
    auto it = std::find_if(selectedCards.begin(), selectedCards.end(),
                           [card](const CardRef& r) { return r.get() == card; });
    if (it == selectedCards.end())
        return;
    // One erase is enough, because addToSelectedCards refuses a card that is already in the list.
    selectedCards.erase(it);
    SelectionChanged();
}

// Runs after a single card joins or leaves. DecideSpreadButton is asked only from three cards up;
// with two or fewer the button is simply hidden.
void User::SelectionChanged() {
    UpdateButtons();
    OnUserSelctCard.Invoke();
    if (selectedCards.size() > 2)
        DecideSpreadButton();
    else
        Show(SpreadCardsButton, false);
}

// Empties the list before the listeners are invoked, so they find nothing selected. A caller that
// still needs the cards must copy them first, as MakeGroup does.
void User::removeAllSelectedCards() {
    selectedCards.clear();
    Show(GroupCardButton, false);
    Show(discardCardButton, false);
    ShowHandCards(true);
    UpdateButtons();
    OnUserSelctCard.Invoke();
    Show(SpreadCardsButton, false);
}

// Puts the selected hand cards into a new group at the end of the row. The early returns leave the
// selection as it was, so a failed attempt loses nothing.
void User::MakeGroup() {
    std::vector<CardRef> cards;
    for (const CardRef& r : selectedCards)
        if (inHand(r.get()))
            cards.push_back(r);
    if (cards.empty())
        return;
    if (!groupPrefab || !handCard) {
        engine::Debug::LogError("<color=red>User: no group template or hand container</color>");
        return;
    }
    engine::GameObject* obj = engine::Instantiate(groupPrefab, handCard.get());
    CardGroup* g = obj ? obj->GetComponent<CardGroup>() : nullptr;
    if (!g) {
        engine::Debug::LogError("<color=red>User: the group template has no CardGroup</color>");
        // An instance without the component is useless as a group, so it is destroyed rather than
        // left in the hand.
        if (obj)
            engine::Destroy(obj);
        return;
    }
    obj->SetAsLastSibling();
    groupedCards.emplace_back(g);
    g->addCards(cards);
    removeAllSelectedCards();
    CalculatePoints();
    adjustSpacing();
}

// Makes the card the whole selection and runs MakeGroup on it, so anything the player had selected
// before is dropped.
void User::GroupOnItsOwn(engine::GameObject* card) {
    if (!inHand(card))
        return;
    CardGroup* old = GroupOf(card);
    // Alone in its group already: it stays there.
    if (old && old->GetCardsCount() == 1) {
        // The card's parent may have changed while it still counts as a member, so it goes back
        // under its group before the layout is refreshed.
        card->SetParent(old->gameObject(), false);
        old->updateGroup();
        adjustSpacing();
        return;
    }
    selectedCards.clear();
    selectedCards.emplace_back(card);
    MakeGroup();
    SoundManager::PlaySound(Enums::Sound::CardGroup);
}

void User::OnGroupCards() {
    // MakeGroup reports nothing back, so the hand check is made here too; without it the sound
    // would play for a selection with no hand card.
    bool any = std::any_of(selectedCards.begin(), selectedCards.end(),
                           [this](const CardRef& r) { return inHand(r.get()); });
    if (!any)
        return;
    MakeGroup();
    SoundManager::PlaySound(Enums::Sound::CardGroup);
}

void User::OnSortHand() {
    if (!revealed_ || roundEnded_ || !roundRunning() || !handCard)
        return;
    // The two lists are filled together, so index i means the same card in both. Arrange answers
    // with groups of such indices: a group {2, 0} stands for cards[2] followed by cards[0].
    std::vector<CardRef> cards;
    std::vector<CardValue> values;
    for (const CardRef& r : cardsObj)
        if (Card* c = CardOf(r.get()); c && inHand(r.get())) {
            cards.push_back(r);
            values.push_back(c->CV);
        }
    if (cards.size() < 2)
        return;
    std::vector<engine::Vec3> before;
    for (const CardRef& r : cards)
        before.push_back(r->transform().position());
    // Each group made anew, in order, at the end of the row; the old ones empty and go.
    for (const std::vector<int>& group : HandSort::Arrange(values)) {
        // Leftover selected cards would otherwise join this group. The cards are then pushed
        // directly, since addToSelectedCards would run SelectionChanged for each one.
        removeAllSelectedCards();
        for (int i : group)
            selectedCards.push_back(cards[static_cast<size_t>(i)]);
        MakeGroup();
    }
    removeAllSelectedCards();
    // The row is spaced out before the new positions are read below as the ends of the slides.
    adjustSpacing();
    // Every card slides from where it was to its new place.
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Vec3 after = cards[i]->transform().position();
        if (after.x != before[i].x || after.y != before[i].y)
            StartCoroutine(MoveObject::Translation(cards[i], before[i], after, kSortSeconds,
                                                   MoveObject::MoveType::Time));
    }
    UpdateButtons();
    SoundManager::PlaySound(Enums::Sound::CardGroup);
}

void User::OnAddHereClick(CardGroup* group) {
    // A group whose destruction is already requested can still be reached, so it is refused like a
    // null one.
    if (!group || group->gameObject()->destroyRequested())
        return;
    std::vector<CardRef> cards;
    for (const CardRef& r : selectedCards)
        if (inHand(r.get()))
            cards.push_back(r);
    if (cards.empty())
        return;
    group->addCards(cards);
    removeAllSelectedCards();
    CalculatePoints();
    adjustSpacing();
    SoundManager::PlaySound(Enums::Sound::CardGroup);
}

void User::RemoveEmptyGroups() {
    // Drops references to groups that are gone as well as groups without cards. Only the list
    // changes; no object is destroyed here.
    std::erase_if(groupedCards,
                  [](const engine::Ref<CardGroup>& g) { return !g || g->GetCardsCount() == 0; });
}

void User::OnSpread() {
    // The selected hand cards are judged together as one meld. The checks come before the first
    // removal, so a refused spread leaves hand and selection unchanged.
    std::vector<CardRef> cards;
    std::vector<CardValue> values;
    for (const CardRef& r : selectedCards) {
        if (!inHand(r.get()))
            continue;
        cards.push_back(r);
        values.push_back(CardOf(r.get())->CV);
    }
    if (cards.empty())
        return;
    if (!spreadCardManager) {
        engine::Debug::LogError("<color=red>User: no spread row</color>");
        return;
    }
    // Only a run or a set goes on the table; anything else stays in the hand.
    if (MeldRules::Classify(values) == Enums::Meld::DeadWood) {
        engine::Debug::Log("<color=orange>Only a run or a set can be spread</color>");
        ShowDeclareAnimation("Not a meld");
        return;
    }
    // removeCard erases from selectedCards, so this loop must run over the copy; looping over
    // selectedCards itself would invalidate the iterator.
    for (const CardRef& r : cards)
        removeCard(r.get());
    spreadCardManager->addGroup(cards);
    for (const CardRef& r : cards) {
        if (Card* c = CardOf(r.get())) {
            c->isFaceUp = true;
            c->ViewCard();
        }
        SetCardInput(r.get(), false, false);
    }
    removeAllSelectedCards();
    adjustSpacing();
    // With cards left the turn stays open for the discard. An empty hand has nothing to discard,
    // so the turn counts as played at once.
    if (!cardsObj.empty())
        ShowDeclareAnimation("Spread");
    else
        isPlayed = true;
}
