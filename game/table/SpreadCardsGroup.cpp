/*
 * Holds the cards of one spread and keeps their order, meld kind and width in step. Adding cards
 * takes them over, sorts, classifies and then fits the row, either through the seat's
 * SpreadCardManager or alone. The stored meld is what isRequired later tests a candidate card
 * against, so a change to group needs SortCards and CheckMeld before the next question.
 */
#include "game/table/SpreadCardsGroup.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/table/Card.h"
#include "game/table/MeldRules.h"
#include "game/table/SpreadCardManager.h"

namespace {

const Card* CardOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<Card>() : nullptr;
}

}  // namespace

std::vector<CardValue> SpreadCardsGroup::Values() const {
    std::vector<CardValue> values;
    for (const auto& obj : group)
        if (const Card* card = CardOf(obj))
            values.push_back(card->CV);
    return values;
}

// Moves one card object here and clears the size, scale and rotation it had in its old place. It
// only appends to group: the caller must sort, classify and fit afterwards.
void SpreadCardsGroup::TakeCard(engine::GameObject* card) {
    if (!card)
        return;
    engine::GameObject* parent = cardsParent ? cardsParent.get() : gameObject();
    card->SetParent(parent, false);
    card->transform().SetSize({kCardWidth, kCardHeight});
    card->transform().localScale = {1, 1, 1};
    card->transform().localEulerAngles = {0, 0, 0};
    // A card dropped here from a drag may still be out of its old row's layout: this row places it.
    for (engine::LayoutElement* e : card->GetComponents<engine::LayoutElement>())
        e->ignoreLayout = false;
    if (Card* c = card->GetComponent<Card>()) {
        c->isFaceUp = true;
        c->ViewCard();
        c->SetTouchable(false);
        c->saveGroupParent(gameObject());
    }
    if (auto* layout = parent->GetComponent<engine::LayoutGroup>())
        layout->SetDirty();
    group.push_back(card);
}

void SpreadCardsGroup::addCard(engine::GameObject* card) {
    TakeCard(card);
    SortCards();
    CheckMeld();
    FitRow();
}

// All cards are taken before the single classification, so CheckMeld sees the whole spread and not
// just its first card or two.
void SpreadCardsGroup::addCard(const std::vector<engine::Ref<engine::GameObject>>& cards) {
    for (const auto& card : cards)
        TakeCard(card.get());
    SortCards();
    CheckMeld();
    FitRow();
}

// Another spread's step may have to change too, so the manager is asked first; a spread whose
// parent has no manager just takes its own step.
void SpreadCardsGroup::FitRow() {
    engine::GameObject* row = gameObject()->parent();
    if (SpreadCardManager* manager = row ? row->GetComponent<SpreadCardManager>() : nullptr)
        manager->FitRow();
    else
        SetCardStep(cardStep);
}

int SpreadCardsGroup::cardCount() const {
    return static_cast<int>(
        std::count_if(group.begin(), group.end(), [](const auto& obj) { return CardOf(obj); }));
}

// One full card plus a step for each further card: 4 cards at step 40 take the card width plus
// 120.
float SpreadCardsGroup::WidthAt(float step) const {
    return kCardWidth + static_cast<float>(std::max(0, cardCount() - 1)) * step;
}

void SpreadCardsGroup::SetCardStep(float step) {
    engine::GameObject* parent = cardsParent ? cardsParent.get() : gameObject();
    // Spacing is the gap between card edges, so a step 30 short of the card width gives -30 and
    // the cards overlap.
    if (auto* row = parent->GetComponent<engine::HorizontalLayoutGroup>())
        row->spacing = step - kCardWidth;
    // The spread is as wide as its cards, so the seat's row places spreads side by side.
    transform().SetSize({WidthAt(step), transform().size().y});
    engine::LayoutGroup::ForceRebuildLayoutImmediate(gameObject());
}

void SpreadCardsGroup::updateGroup() {
    SortCards();
    CheckMeld();
}

void SpreadCardsGroup::SortCards() {
    // Entries without a Card must go first, since the comparison below dereferences CardOf on both
    // sides.
    std::erase_if(group, [](const engine::Ref<engine::GameObject>& obj) { return !CardOf(obj); });
    std::stable_sort(group.begin(), group.end(),
                     [](const auto& a, const auto& b) { return CardOf(a)->CV.CompareTo(CardOf(b)->CV) < 0; });
    // The sibling order is the display order of the row.
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->SetSiblingIndex(static_cast<int>(i));
}

void SpreadCardsGroup::CheckMeld() {
    meld = MeldRules::Classify(Values());
    if (stripe)
        stripe->color = MeldRules::StripeColor(meld);
}

bool SpreadCardsGroup::IsPureRun() const {
    return MeldRules::IsPureRun(Values());
}

bool SpreadCardsGroup::IsSet() const {
    return MeldRules::IsSet(Values());
}

bool SpreadCardsGroup::hasDuplicateCards(const CardValue& v) const {
    return MeldRules::HasDuplicate(Values(), v);
}

bool SpreadCardsGroup::isRequired(engine::GameObject* card) const {
    const Card* c = card ? card->GetComponent<Card>() : nullptr;
    return c && isRequired(c->CV);
}

bool SpreadCardsGroup::isRequired(const CardValue& cv) const {
    std::vector<CardValue> values = Values();
    // Sorts a copy, so asking leaves group and the display order alone; meld is the kind found by
    // the last CheckMeld.
    MeldRules::Sort(values);
    return MeldRules::CanHit(values, meld, cv);
}
