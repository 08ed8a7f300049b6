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
    // In the picture's pixels: how far from the centre every pixel is clear (the middle of a ring),
    // to the nearest point of a pixel that is not; 0 when the centre's pixels are painted.
    float hollow = 0;

    // The shape of w x h pixels, alpha in the low byte (0xRRGGBBAA).
    static SpriteShape Of(const uint32_t* rgba, int w, int h);
    // The pixels a copy of the picture, centred at (cx, cy) and `scale` output pixels to one of its
    // own, may paint turned any way, sampled bilinearly; the whole plane when that is not finite.
    FrameDamage::Box ReachBox(float cx, float cy, float scale) const;
    // The part of an upright copy, pixel for pixel at this rect, that is opaque (empty: none).
    FrameDamage::Box OpaqueCore(const FrameDamage::Box& copy) const;
    // A rect a copy centred at (cx, cy), `scale` output pixels to one of its own (the smaller of
    // its two), paints nothing in however it is turned, sampled bilinearly or by nearest pixel: a
    // square within the hollow. Empty when there is none.
    FrameDamage::Box HollowBox(float cx, float cy, float scale) const;
};

}  // namespace engine
