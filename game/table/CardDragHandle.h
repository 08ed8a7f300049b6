#pragma once
#include "engine/core/Component.h"

// The drag handle a card object may carry (the human's cards are picked up with the finger). The
// table knows only this much of it: the card switches the handle on and off with its tap button and
// tells it when the card joins a group, so a drag that finds no place returns the card there.
class CardDragHandle : public engine::Component {
  public:
    // Makes the card's present parent the place a drag returns it to.
    virtual void savePreviousParrent() = 0;
};
