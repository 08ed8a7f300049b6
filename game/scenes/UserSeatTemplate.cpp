#include "game/scenes/SeatTemplates.h"

// The human's seat at the bottom of the table.
engine::GameObject* BuildUserSeat(engine::GameObject* parent) {
    engine::GameObject* seat = BuildSeatFrame(parent, true);
    seat->name = "UserSeat";
    return seat;
}
