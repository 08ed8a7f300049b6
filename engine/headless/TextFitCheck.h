#pragma once
#include <string>
#include <vector>

#include "engine/sdl/DrawList.h"

namespace engine {

// Checks that every label of a frame reads well on what it sits on: its ink inside its plate
// (button, pill, ribbon, panel, or the screen) with room to spare on every side, and no best-fit
// label shrunk so far that it reads smaller than its neighbours.
class TextFitCheck {
  public:
    struct Limits {
        float margin = 4;       // pixels the ink keeps inside its plate
        float smallest = 0.7f;  // the least share of its asked size a label may be drawn at
    };
    // One line per fault, naming the label, its text, and what is wrong by how much.
    static std::vector<std::string> Faults(const std::vector<LabelBox>& labels, const Limits& limits);
};

}  // namespace engine
