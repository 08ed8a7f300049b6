#pragma once
#include <vector>

#include "engine/sdl/DrawList.h"

namespace engine {

// Finds the parts of the output that two frames' draw lists may paint differently, as a few pixel
// rects, so that a renderer which keeps its last frame redraws only those. Every command that
// differs counts with the rect it covered before and the one it covers now; a change of clips,
// of the output's size or one covering most of the output asks for the whole frame instead.
class FrameDamage {
  public:
    // A pixel rect, half-open: x0 <= x < x1, y0 <= y < y1.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool Intersects(const Box& o) const;
        bool Contains(const Box& o) const;
        Box Union(const Box& o) const;
        Box Intersection(const Box& o) const;
        bool operator==(const Box&) const = default;
    };
    // Where a command can paint, cut to its clip and the output, and whether the pixels it paints
    // there depend on the clip as well (a scaled copy or a mesh of triangles, which resample from
    // the cut edge): such a command is always redrawn whole, or not at all.
    struct Extent {
        Box box;
        bool clipSensitive = false;
    };

    // The pixels a quad may touch before clipping: turned about its centre, padded for rounding
    // and filtering. For text, textW x textH is its picture's size, which may pass the quad.
    static Box CommandBox(const DrawCommand& c, int textW = 0, int textH = 0);

    // Fills dirty with rects that cover every pixel `after` may paint differently from `before`
    // (each extents list runs beside its commands), and the rects of `redraw` (to be drawn again
    // whatever changed). False when the whole frame should be drawn.
    static bool Find(const DrawList& before, const std::vector<Extent>& beforeExtents, const DrawList& after,
                     const std::vector<Extent>& afterExtents, std::vector<Box>* dirty, double maxShare = 0.5,
                     const std::vector<Box>& redraw = {});

  private:
    static void Merge(std::vector<Box>* boxes);
};

}  // namespace engine
