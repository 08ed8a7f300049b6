#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/table/CardValue.h"

// The face-down stock in the middle of the table: the rest of the dealer's deck after the deal. It
// has no cards of its own; drawing takes the deck's top card. It is never refilled.
class Stock : public engine::Component {
  public:
    static inline engine::Ref<Stock> instance;

    // The pile on the table: the tap target for drawing, with the dealer's counter text inside.
    engine::Ref<engine::GameObject> stock;
    // Three backs drawn over one another so the stock looks like a pile.
    engine::Ref<engine::Image> dummy1, dummy2, dummy3;

    // Shows the current card back on the dummies once the card model has its pictures.
    engine::Routine SetCardBack();
    // The deck's top card, or none (logging "No More Cards") when the deck is empty. Hides the
    // pile when the last card has gone.
    std::optional<CardValue> drawCard();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ShowPile(bool on);
};
