#pragma once
#include "engine/core/GameObject.h"

// The seat templates of the table scene. Each builds one seat under its place on the table and
// returns the seat's root object, which carries the seat's Seat component (User or Bot).
//
// The objects every seat has, by name below the root: "Hand" (the hand container, a row),
// "Spread" (the seat's row of spreads, with a SpreadCardManager), "Picture" (Image), "Name" (Text),
// "Points" (Text).
engine::GameObject* BuildUserSeat(engine::GameObject* parent);
engine::GameObject* BuildBotSeat(engine::GameObject* parent);

// The parts both seat kinds share, without a Seat component: the root "Seat" with "Hand",
// "Spread" (its SpreadCardManager lays spreads into the same object), "Picture", "Name" and
// "Points", placed for the human's seat at the bottom or for a bot's seat at the top.
engine::GameObject* BuildSeatFrame(engine::GameObject* parent, bool human);
