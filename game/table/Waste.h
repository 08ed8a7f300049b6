#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/table/CardValue.h"

// The discard pile: discarded cards face up, the last discard on top, laid loosely (a small random
// offset and tilt each). Its two lists always have the same length and order.
class Waste : public engine::Component {
  public:
    static inline engine::Ref<Waste> instance;

    engine::Ref<engine::GameObject> wastePileTransform;
    // The outline of the pile's place, shown while the pile is empty so the player sees where to
    // throw; none in a scene without one.
    engine::Ref<engine::GameObject> emptyOutline;
    // First discard first; the last entry is the top card.
    std::vector<CardValue> wastePile;
    // One face-up card object per entry of wastePile.
    std::vector<engine::Ref<engine::GameObject>> wastePileObjects;
    // Every card taken from the pile this round, in order, with the player id whose turn it was:
    // what a seat at the table sees others take.
    struct Taken {
        int playerId = 0;
        CardValue card;
    };
    std::vector<Taken> taken;

    // Puts a discarded card on top: a face-up, untouchable card object with jitter and tilt.
    void addCard(const CardValue& cardValue);
    // The top card without taking it; none when empty.
    std::optional<CardValue> getCardValue() const;
    // Takes the top card (its object is destroyed); none, logging "No More Cards", when empty.
    std::optional<CardValue> drawCard();
    // Removes the top card object and destroys it.
    void removeCard();

    // The jitter of a discard: x in [-10, 10), y in [-20, 21), tilt in [-10, 10) degrees.
    static constexpr int kJitterX = 10, kJitterY = 20, kTilt = 10;

  protected:
    void Awake() override;

  private:
    // Shows the outline when the pile is empty, hides it when a card lies there.
    void ShowOutline();
};
