#pragma once
#include "engine/core/GameObject.h"

// The score board of the table scene: a hidden panel over the whole table with the human's
// balance, the rows' column, the win celebration and the next-round button (bound to the round
// controller's OnRestartClick). Build it under the main canvas after the table and before the
// popups, so the board covers the table and the warning popup covers the board. Returns the object
// that carries the ScoreBoard.
engine::GameObject* BuildScoreBoard(engine::GameObject* parent);

// The template of one score row (a ScoreItem): ring, picture, name, the place for the hand,
// points, the Tonk label and the coin result.
engine::GameObject* BuildScoreRow(engine::GameObject* parent);
