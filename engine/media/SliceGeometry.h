#pragma once
#include <cstddef>
#include <vector>

#include "engine/media/Picture.h"

namespace engine {

// Where a picture only repeats itself, and how to keep it smaller without losing a pixel. A panel
// or a button is its rounded ends and a middle in which every column is the same (and often every
// row too): Find spots the longest run of identical columns and of identical rows, Cut keeps a
// short strip of each run, and Pieces says how to copy the cut picture back, unscaled, strip after
// strip, so that every pixel of the whole comes out exactly as it was (every pixel once).
class SliceGeometry {
  public:
    // One direction: of `length` pixels, [bandStart, bandEnd) are all the same as bandStart; the
    // cut picture keeps `strip` of them. No band: strip 0.
    struct Axis {
        int length = 0;
        int bandStart = 0, bandEnd = 0, strip = 0;
        int cutLength() const { return strip > 0 ? length - (bandEnd - bandStart - strip) : length; }
    };
    // Copy the cut picture's w x h at (srcX, srcY) to (dstX, dstY) of the whole.
    struct Piece {
        int srcX, srcY, dstX, dstY, w, h;
    };
    // The strip kept of a run, at most.
    static constexpr int kStrip = 64;
    // A picture is cut only when that saves at least this much.
    static constexpr size_t kMinSavedBytes = 64u << 10;

    // The runs of the picture; none (sliced() false) when cutting them would save too little.
    static SliceGeometry Find(const Picture& picture);
    bool sliced() const { return x.strip > 0 || y.strip > 0; }
    int width() const { return x.length; }
    int height() const { return y.length; }
    int cutWidth() const { return x.cutLength(); }
    int cutHeight() const { return y.cutLength(); }

    // The picture without the repeats (a picture of cutWidth() x cutHeight()).
    Picture Cut(const Picture& whole) const;
    // The whole picture again, from its cut.
    Picture Whole(const Picture& cut) const;
    // The copies that draw the whole from the cut, left to right, top to bottom.
    std::vector<Piece> Pieces() const;

    Axis x, y;

  private:
    struct Segment {
        int src, dst, length;
    };
    static std::vector<Segment> Segments(const Axis& axis);
    // The longest run of trues in same[1..] (same[i]: line i equals line i - 1), as an axis.
    static Axis LongestRun(const std::vector<char>& same, int length);
};

}  // namespace engine
