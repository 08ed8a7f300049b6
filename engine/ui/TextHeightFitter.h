#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Keeps the rect of a label's object as tall as its text wrapped to the rect's width (and `padding`
// more), so a scroll view holding it knows how far it runs. Goes on the object of the Text; the rect
// grows and shrinks about its pivot (a pivot at the top keeps the first line where it is). Until the
// backend can measure text (TextMeasure) the rect keeps its size, and it never gets shorter than
// `minHeight`.
class TextHeightFitter : public Component {
  public:
    float padding = 0;
    float minHeight = 0;

    // Measures now (the text, its font or the width changed) instead of at the next update.
    void Fit();

  protected:
    void Update() override { Fit(); }

  private:
    // What the last measure was of: unchanged, the height stands.
    std::string text_;
    std::string font_;
    float fontSize_ = 0, width_ = -1, lineSpacing_ = 0;
    bool bold_ = false, measured_ = false;
    unsigned version_ = 0;
    float height_ = 0;
};

}  // namespace engine
