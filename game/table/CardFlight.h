#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec.h"
#include "game/table/CardValue.h"

// The flight of a card between a pile and a seat's hand, one way for the human's and the bots' draws
// and discards: a drawn card is made face down on its pile from the dealer's card template, and a
// card flies in a straight line to its place in kSeconds of game time. Where the card hangs before
// and after the flight is the seat's business.
class CardFlight {
  public:
    static constexpr float kSeconds = 0.3f;

    // The card object of a value drawn from a pile: face down, made under parent and, when at is
    // given, placed on it. Null when the table has no dealer or card template.
    static engine::GameObject* MakeDrawnCard(const CardValue& cv, engine::GameObject* parent,
                                             engine::GameObject* at);
    // Flies the card to target in seconds of game time; ends early when the card goes.
    static engine::Routine Fly(engine::Ref<engine::GameObject> card, engine::Vec3 target,
                               float seconds = kSeconds);
};
