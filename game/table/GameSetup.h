#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The table's seating with fixed seats placed in the scene: bot seat A, bot seat B, the human's
// seat. It gives the seats their player ids (seat B only plays at a table of three), fills the
// round controller's Players in id order, gives the bots their opponent identities and calls
// SetupComplete. Each seat object carries one Seat component (User, Bot, or a test seat).
class GameSetup : public engine::Component {
  public:
    // Bot seat A, bot seat B, the human's seat.
    std::array<engine::Ref<engine::GameObject>, 3> Players;

  protected:
    // Shows or hides seat B and gives the ids.
    void Awake() override;
    // Fills the controller's Players, gives the identities, calls SetupComplete.
    void Start() override;
};
