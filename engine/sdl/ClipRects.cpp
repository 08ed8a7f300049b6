/*
 * Answers that no object clips its children, leaving the rect unwritten.
 */
#include "engine/sdl/ClipRects.h"

namespace engine {

bool ClipRects::ClipsChildren(const GameObject*, float*, float*, float*, float*) {
    return false;
}

}  // namespace engine
