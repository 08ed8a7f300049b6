#pragma once
#include <cstdint>

#include "engine/sdl/FrameDamage.h"

namespace engine {

// What a renderer may know of a picture beside its pixels, to draw less: how far from its centre
// its painted pixels reach (a turned disc covers no more than its circle, however it is turned),
// and how far in from its edges every pixel is opaque (what lies under that part of an upright
// copy does not show).
class SpriteShape {
  public:
    // In the picture's pixels: the farthest corner of a pixel that is not clear, from the centre.
    float reach = 0;
    // Every pixel at least this far from each edge is opaque; -1: no such part.
    int opaqueInset = -1;

    // The shape of w x h pixels, alpha in the low byte (0xRRGGBBAA).
    static SpriteShape Of(const uint32_t* rgba, int w, int h);
    // The pixels a copy of the picture, centred at (cx, cy) and `scale` output pixels to one of its
    // own, may paint turned any way, sampled bilinearly; the whole plane when that is not finite.
    FrameDamage::Box ReachBox(float cx, float cy, float scale) const;
    // The part of an upright copy, pixel for pixel at this rect, that is opaque (empty: none).
    FrameDamage::Box OpaqueCore(const FrameDamage::Box& copy) const;
};

}  // namespace engine
