#pragma once
#include "game/common/Enums.h"

// Whether a bot knocks: only in the Knock mode, with at most knockThresh points in at most 2 cards.
// Asked before the draw and again before the discard.
bool ShouldKnock(Enums::GameMode mode, int points, int cardCount, int knockThresh);
