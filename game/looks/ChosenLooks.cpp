/*
 * Registers a reset that puts cardFace, cardBack and background back to 0.
 */
#include "game/looks/ChosenLooks.h"

#include "engine/core/Statics.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] {
    ChosenLooks::cardFace = 0;
    ChosenLooks::cardBack = 0;
    ChosenLooks::background = 0;
});
}  // namespace
