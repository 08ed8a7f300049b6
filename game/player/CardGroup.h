#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/common/Enums.h"

// One group of the human's hand: a row of cards kept sorted by suit then rank, with a stripe whose
// colour says whether the cards form a run, a set or deadwood, the group's point total, a spread
// button (shown while the group is a meld) and an add-here button (shown while the player has
// selected cards that are all outside this group). The human's seat (User) owns the list of
// groups and the selection; a group that loses its last card removes itself and is destroyed.
class CardGroup : public engine::Component {
  public:
    // The group's card objects in display order.
    std::vector<engine::Ref<engine::GameObject>> group;
    engine::Ref<engine::Image> stripe;
    Enums::Meld meld = Enums::Meld::None;
    int points = 0;
    engine::Ref<engine::GameObject> addHereButton;
    engine::Ref<engine::GameObject> spreadButton;

    // Moves the cards into this group, each out of its old group first, then updates once.
    void addCards(const std::vector<engine::Ref<engine::GameObject>>& cards);
    // Moves one card in and has the seat recount its points (a drop on the group).
    void addCard(engine::GameObject* card);
    void removeCard(engine::GameObject* card);
    // Re-sorts, re-checks the meld and recounts points; an empty group removes itself instead.
    void updateGroup();
    bool isMeld() const { return meld == Enums::Meld::Run || meld == Enums::Meld::Set; }
    int GetCardsCount() const { return static_cast<int>(group.size()); }
    bool Contains(const engine::GameObject* card) const;

    // Spread button: on the human's turn, spreads this whole group.
    void OnSpread();
    // Add-here button: moves the selected cards into this group.
    void OnAddHereClick();
    // Listener of User::OnUserSelctCard.
    void OnCardSelectFromThisGroup();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SortCards();
    void CheckMeld();
    // Sizes the group's rect to its row of overlapping cards, so the hand's row places groups apart.
    void FitToCards();
    // Puts the card under this group and records it, without updating.
    void Take(engine::GameObject* card);
    engine::Event<>::Subscription selectSub_;
};
