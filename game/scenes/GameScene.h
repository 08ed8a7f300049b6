#pragma once
#include "engine/core/GameObject.h"

// Builds the table scene "Game": the canvas, background and table, the stock and the discard pile
// with its drop area, the pot, the three seat places with their seats, the round controller, the
// dealer, the motion component, the seating, the card pictures, the sound player, the declare
// banner and the popups. It is what a scene editor would hold for the table.
class GameScene {
  public:
    static constexpr const char* kName = "Game";

    // Registers "Game" with the scene manager, built with the real seats.
    static void Register();
    // Builds the scene's objects now (inside a scene load or a test), seating the players made by
    // the two templates.
    static void Build(const engine::Template& userSeat, const engine::Template& botSeat);
    static void Build();
};
