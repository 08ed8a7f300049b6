#pragma once
#include "engine/core/Vec.h"

namespace engine {

// Hands keyboard text and wheel turns to the user-interface controls that take them: the
// focused input field and the scroll view under the pointer.
class SdlTextInput {
  public:
    static void Type(const char* utf8);
    static void Backspace();
    static void Submit();
    // A wheel turn at a canvas point; delta in wheel notches (y up is away from the user).
    static void Wheel(Vec2 canvasPos, Vec2 delta);
};

}  // namespace engine
