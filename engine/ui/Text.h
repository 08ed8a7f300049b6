#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label. richText allows colour tags: <color=red>, <color=green>, <color=orange>,
// <color=#rrggbb> or <color=#rrggbbaa> ... </color>, and <b>...</b>. font names a family the backend
// knows ("sans", "devanagari", "gujarati", "symbols"); the text is drawn in its object's rect.
class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "sans";
    float fontSize = 24;
    bool bold = false;
    bool richText = true;
    Alignment alignment = Alignment::MiddleCenter;
    // Shrinks the size down to fit the rect when the text would overflow it: its shaped ink keeps
    // kInkMargin canvas units inside the rect on every side.
    bool bestFit = false;
    static constexpr float kInkMargin = 4;
    float lineSpacing = 1;
};

}  // namespace engine
