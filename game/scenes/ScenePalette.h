#pragma once
#include "engine/media/Color.h"

// The colours the scene templates share, named once so that every panel's titles, prices and
// captions are the same gold and the same soft grey.
class ScenePalette {
  public:
    // Titles, coin amounts, prices and prizes.
    static constexpr engine::Color kGold{1.0f, 0.84f, 0.3f, 1};
    // Captions and hints beside them.
    static constexpr engine::Color kSoft{0.82f, 0.86f, 0.92f, 1};
};
