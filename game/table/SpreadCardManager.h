#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/table/CardValue.h"

class SpreadCardsGroup;

// One seat's row of spreads on the table. The seat lays new spreads through addGroup; any player
// asks isRequired to find a spread that a card can hit.
class SpreadCardManager : public engine::Component {
  public:
    // The template of one spread (an object with a SpreadCardsGroup).
    engine::Template groupPrefab;
    // The row of spreads; it lays its children out in a row.
    engine::Ref<engine::GameObject> groupParent;
    // The spreads in the order they were laid.
    std::vector<engine::Ref<engine::GameObject>> sprededCards;

    // Lays a new spread with these card objects (the caller has checked that they form a meld and
    // takes them out of its hand). Returns the new spread.
    SpreadCardsGroup* addGroup(const std::vector<engine::Ref<engine::GameObject>>& cards);
    // The first spread that the card can hit, or null.
    SpreadCardsGroup* isRequired(engine::GameObject* card) const;
    SpreadCardsGroup* isRequired(const CardValue& cv) const;
    // Fits the spreads into the row's width: each at its own card step while they fit, closer
    // together (down to kMinStep) when the row is long, so no spread leaves the row.
    void FitRow();

    // The least distance between two cards of a spread: the corner index stays in sight.
    static constexpr float kMinStep = 18;
};
