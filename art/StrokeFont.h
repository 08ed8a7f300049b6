#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art/Vec2.h"
#include "engine/media/Picture.h"

namespace art {

// A tiny stroke font for the contact sheets: the digits and the letters A, J, Q and K, drawn as
// round-capped lines. It stands in for the real font when a composite's text spans are painted
// without a backend.
class StrokeFont {
  public:
    struct Stroke {
        Vec2 a, b;
    };
    // Strokes of one glyph in a box 1 unit high (cap height), left edge at 0; empty for unknown glyphs.
    static std::vector<Stroke> Glyph(char c);
    static float Advance(char c);
    // Draws text centred in the pixel box (x, y, w, h), cap height 0.7 of h as a font of size h would,
    // turned by rotation degrees about the box centre.
    static void Draw(engine::Picture& dst, const std::string& text, float x, float y, float w, float h,
                     uint32_t rgba, bool bold, float rotation);
};

}  // namespace art
