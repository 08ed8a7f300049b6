/*
 * Requires all three conditions together; points equal to knockThresh still pass.
 */
#include "game/bots/KnockChoice.h"

bool ShouldKnock(Enums::GameMode mode, int points, int cardCount, int knockThresh) {
    return mode == Enums::GameMode::Knock && points <= knockThresh && cardCount <= 2;
}
