#include "game/scenes/SeatTemplates.h"

// A computer player's seat at the top of the table.
engine::GameObject* BuildBotSeat(engine::GameObject* parent) {
    engine::GameObject* seat = BuildSeatFrame(parent, false);
    seat->name = "BotSeat";
    return seat;
}
