#pragma once
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Seat;

// One row of the score board: a seat's picture, name, revealed hand, points and coin result for the
// round, with a Tonk label for an empty hand and a ring that marks the declaring seat or the winner.
// SetUp takes over the seat's hand container, so the hand is shown on the row from then on.
class ScoreItem : public engine::Component {
  public:
    // Where the seat's hand container is shown.
    engine::Ref<engine::GameObject> cards;
    engine::Ref<engine::GameObject> outerRing;
    // Shown only when the seat has 0 points.
    engine::Ref<engine::GameObject> tonkText;
    engine::Ref<engine::Image> userPic;
    engine::Ref<engine::Text> userName;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Text> coinText;
    int playerId = 0;

    // Fills the row for seat pid of the round controller's Players.
    void SetUp(int pid);
    // The coin result: decimal, a minus sign for a loss, red below 0, else green.
    void SetCoins(int64_t coins);
    // Shows or hides the ring.
    void showAnimation(bool state);

    // The hand container scale on the row: the human's hand is shrunk, a bot's (small at its seat)
    // is enlarged.
    static constexpr float kHumanHandScale = 0.65f;
    static constexpr float kBotHandScale = 1.3f;

  private:
    void TakeHumanHand(Seat& seat);
    void TakeBotHand(Seat& seat);
    void MoveHand(engine::GameObject* hand, float scale);
};
