#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/common/Enums.h"
#include "game/table/CardValue.h"

// One spread on the table: a run of one suit or a set of one rank laid face up. It keeps its cards
// sorted (suit, then rank), knows what meld they form, colours its stripe by it, and answers whether
// a card can hit it. The rule itself is MeldRules.
class SpreadCardsGroup : public engine::Component {
  public:
    // The cards, always sorted.
    std::vector<engine::Ref<engine::GameObject>> group;
    // The band whose colour shows the meld kind.
    engine::Ref<engine::Image> stripe;
    engine::Ref<engine::GameObject> addHereButton;
    // None before the first check.
    Enums::Meld meld = Enums::Meld::None;
    // Where the card objects go (the object that lays them out); the spread's own object if unset.
    engine::Ref<engine::GameObject> cardsParent;

    // A hit: takes one card face up onto the spread, untouchable, then sorts and re-checks.
    void addCard(engine::GameObject* card);
    // The same for several cards, with one sort and one check.
    void addCard(const std::vector<engine::Ref<engine::GameObject>>& cards);
    void updateGroup();
    // Sorts group by CardValue::CompareTo and shows the cards in that order.
    void SortCards();
    // Sets meld and the stripe colour.
    void CheckMeld();
    bool isMeld() const { return meld == Enums::Meld::Run || meld == Enums::Meld::Set; }
    bool IsPureRun() const;
    bool IsSet() const;
    // Whether the spread holds a card equal to v two or more times.
    bool hasDuplicateCards(const CardValue& v) const;
    // Whether that card can hit this spread.
    bool isRequired(engine::GameObject* card) const;
    bool isRequired(const CardValue& cv) const;

    // How far each card lies from the one before it when the seat's row has room; a long row
    // closes them up (SpreadCardManager::FitRow).
    float cardStep = kCardWidth;
    // Number of live cards.
    int cardCount() const;
    // The spread's width with its cards this far apart.
    float WidthAt(float step) const;
    // Lays the cards this far apart and sizes the spread to them.
    void SetCardStep(float step);

    // The values of the cards, in group order.
    std::vector<CardValue> Values() const;

    // The size a card takes on a spread.
    static constexpr float kCardWidth = 88, kCardHeight = 132;

  private:
    // Has the seat's row fit its spreads again (or sizes this one alone).
    void FitRow();
    void TakeCard(engine::GameObject* card);
};
