/*
 * Keeps one hand group consistent as cards enter and leave it. Adding and removing both end in
 * updateGroup, which either sorts the cards, classifies the meld, resizes the row and totals the
 * points, or, when no card is left, takes the group off the seat's list and destroys it.
 * Membership is recorded twice, in the group's list and in each card's groupParent, and the two
 * must change together. Spreading goes through the seat's selection, whose change event also
 * decides whether the add-here button shows.
 */
#include "game/player/CardGroup.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/player/User.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/MeldRules.h"

namespace {

Card* CardOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<Card>() : nullptr;
}

}  // namespace

void CardGroup::OnEnable() {
    selectSub_ = User::OnUserSelctCard.Subscribe([this] { OnCardSelectFromThisGroup(); });
}

void CardGroup::OnDisable() {
    selectSub_.reset();
}

bool CardGroup::Contains(const engine::GameObject* card) const {
    return card && std::any_of(group.begin(), group.end(), [card](const auto& r) { return r.get() == card; });
}

// Records the card at most once, so adding a card that is already here only renews its parent
// links. The caller must run updateGroup afterwards, since the order, meld and points are stale
// until then.
void CardGroup::Take(engine::GameObject* card) {
    card->SetParent(gameObject(), false);
    if (Card* c = card->GetComponent<Card>())
        c->saveGroupParent(gameObject());
    if (!Contains(card))
        group.emplace_back(card);
}

void CardGroup::addCards(const std::vector<engine::Ref<engine::GameObject>>& cards) {
    for (const auto& ref : cards) {
        Card* c = CardOf(ref);
        if (!c)
            continue;
        engine::GameObject* card = ref.get();
        // A card already in this group stays: taking it out first would empty (and destroy) a
        // group of one on the way.
        if (c->groupParent && c->groupParent.get() != gameObject()) {
            // The card is still a child of the old group at this point. If it was the last one
            // there, that group asks for its own destruction, and Take then moves the card out.
            if (CardGroup* old = c->groupParent->GetComponent<CardGroup>())
                old->removeCard(card);
        }
        Take(card);
    }
    // One update serves the whole batch. If nothing was taken and the group is empty, this call
    // removes the group.
    updateGroup();
}

void CardGroup::addCard(engine::GameObject* card) {
    addCards({engine::Ref<engine::GameObject>(card)});
    if (User::instance)
        User::instance->CalculatePoints();
}

// Drops only the records: the card object stays under its present parent until the caller moves
// it.
void CardGroup::removeCard(engine::GameObject* card) {
    auto it = std::find_if(group.begin(), group.end(), [card](const auto& r) { return r.get() == card; });
    if (it != group.end())
        group.erase(it);
    if (Card* c = card ? card->GetComponent<Card>() : nullptr) {
        // A card that already names another group keeps that link.
        if (c->groupParent.get() == gameObject())
            c->groupParent = nullptr;
    }
    updateGroup();
}

void CardGroup::updateGroup() {
    // Dead references go first, as they would otherwise make an empty group look occupied.
    std::erase_if(group, [](const auto& r) { return !r; });
    if (group.empty()) {
        if (User::instance) {
            // This changes the seat's list, so a caller must not be looping over groupedCards when
            // an update may empty the group.
            std::erase_if(User::instance->groupedCards,
                          [this](const auto& g) { return !g || g.get() == this; });
        }
        // Out of the hand's row at once, so the row closes up in this frame, not the next.
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    if (spreadButton)
        spreadButton->SetActive(false);
    SortCards();
    CheckMeld();
    FitToCards();
    points = 0;
    for (const auto& r : group)
        if (Card* c = CardOf(r))
            points += c->CV.GetPoints();
}

void CardGroup::SortCards() {
    // Stable, so two cards that compare equal keep their order and do not swap places at each
    // update.
    std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
        Card* ca = CardOf(a);
        Card* cb = CardOf(b);
        return ca && cb && ca->CV.CompareTo(cb->CV) < 0;
    });
    // A card being dragged hangs under another parent, so its sibling index there is left alone.
    for (size_t i = 0; i < group.size(); ++i)
        if (group[i]->parent() == gameObject())
            group[i]->SetSiblingIndex(static_cast<int>(i));
}

void CardGroup::CheckMeld() {
    // Drawn over the cards.
    if (stripe)
        stripe->gameObject()->SetAsLastSibling();
    if (spreadButton)
        spreadButton->SetAsLastSibling();
    if (addHereButton)
        addHereButton->SetAsLastSibling();
    if (spreadButton)
        spreadButton->SetActive(false);
    std::vector<CardValue> values;
    for (const auto& r : group)
        if (Card* c = CardOf(r))
            values.push_back(c->CV);
    // The values arrive in sorted order, because updateGroup sorts before it checks the meld.
    meld = MeldRules::Classify(values);
    if (stripe)
        stripe->color = MeldRules::StripeColor(meld);
    if (spreadButton && isMeld())
        spreadButton->SetActive(true);
}

void CardGroup::OnSpread() {
    User* user = User::instance.get();
    if (!user || BoardManager::currentTurn != user->playerID)
        return;
    // The old selection is dropped so that only this group's cards are spread.
    user->removeAllSelectedCards();
    for (const auto& r : group)
        if (r)
            user->selectedCards.push_back(r);
    user->OnSpread();
}

void CardGroup::OnAddHereClick() {
    if (User::instance)
        User::instance->OnAddHereClick(this);
}

void CardGroup::OnCardSelectFromThisGroup() {
    if (!addHereButton)
        return;
    User* user = User::instance.get();
    if (!user || user->selectedCards.empty() || gameObject()->destroyRequested()) {
        addHereButton->SetActive(false);
        return;
    }
    addHereButton->SetActive(true);
    for (const auto& s : user->selectedCards) {
        if (Contains(s.get())) {
            addHereButton->SetActive(false);
            break;
        }
    }
}

void CardGroup::FitToCards() {
    auto* row = GetComponent<engine::LayoutGroup>();
    if (!row || row->axis != engine::LayoutGroup::Axis::Horizontal)
        return;
    int n = 0;
    float cardWidth = 0;
    for (const auto& r : group) {
        // Only cards lying in the row take up width; one held on the drag layer is not counted.
        if (!r || r->parent() != gameObject())
            continue;
        cardWidth = std::max(cardWidth, r->transform().size().x);
        ++n;
    }
    if (n == 0)
        return;
    // Spacing applies between cards, hence n - 1, and a negative value makes them overlap. Three
    // cards 100 wide with spacing -60 and no padding need 300 - 120 = 180.
    float width = row->paddingLeft + row->paddingRight + n * cardWidth + (n - 1) * row->spacing;
    // Strong overlap could shrink the row below one card: with spacing -120 the same three cards
    // come to 60, which is raised to 100.
    width = std::max(width, cardWidth);
    transform().sizeDelta.x = width;
    if (auto* element = GetComponent<engine::LayoutElement>())
        element->preferredWidth = width;
    row->SetDirty();
}
