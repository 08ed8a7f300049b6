#include "engine/media/SliceGeometry.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The line of the whole that line i of the cut holds.
int WholeIndex(const SliceGeometry::Axis& a, int i) {
    return a.strip > 0 && i >= a.bandStart + a.strip ? i + (a.bandEnd - a.bandStart - a.strip) : i;
}

// The line of the cut that shows line i of the whole.
int CutIndex(const SliceGeometry::Axis& a, int i) {
    if (a.strip <= 0 || i < a.bandStart)
        return i;
    if (i < a.bandEnd)
        return a.bandStart + (i - a.bandStart) % a.strip;
    return i - (a.bandEnd - a.bandStart - a.strip);
}

}  // namespace

SliceGeometry::Axis SliceGeometry::LongestRun(const std::vector<char>& same, int length) {
    Axis axis;
    axis.length = length;
    int start = 0, best = 0, bestStart = 0;
    for (int i = 1; i <= length; ++i) {
        if (i == length || !same[static_cast<size_t>(i)]) {
            if (i - start > best) {
                best = i - start;
                bestStart = start;
            }
            start = i;
        }
    }
    int strip = std::min(best, kStrip);
    if (best > strip) {
        axis.bandStart = bestStart;
        axis.bandEnd = bestStart + best;
        axis.strip = strip;
    }
    return axis;
}

SliceGeometry SliceGeometry::Find(const Picture& picture) {
    SliceGeometry g;
    const int w = picture.width(), h = picture.height();
    g.x.length = std::max(w, 0);
    g.y.length = std::max(h, 0);
    if (picture.empty())
        return g;
    const uint32_t* px = picture.pixels().data();
    // Column x repeats column x - 1 when it does in every row; row y repeats row y - 1 whole.
    // A picture without repeats (a gradient, noise) is told after a few rows: no column is alike
    // its neighbour any more, and rows differ at their first pixels.
    std::vector<char> columns(static_cast<size_t>(w), 1), rows(static_cast<size_t>(h), 1);
    columns[0] = rows[0] = 0;
    int alike = w - 1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + static_cast<size_t>(y) * w;
        if (alike > 0) {
            alike = 0;
            for (int x = 1; x < w; ++x) {
                columns[static_cast<size_t>(x)] &= static_cast<char>(row[x] == row[x - 1]);
                alike += columns[static_cast<size_t>(x)];
            }
        }
        if (y > 0)
            rows[static_cast<size_t>(y)] = std::memcmp(row, row - w, static_cast<size_t>(w) * 4) == 0;
    }
    SliceGeometry found;
    found.x = LongestRun(columns, w);
    found.y = LongestRun(rows, h);
    size_t whole = static_cast<size_t>(w) * h,
           cut = static_cast<size_t>(found.cutWidth()) * found.cutHeight();
    if ((whole - cut) * 4 < kMinSavedBytes)
        return g;
    return found;
}

Picture SliceGeometry::Cut(const Picture& whole) const {
    Picture cut(cutWidth(), cutHeight());
    for (int cy = 0; cy < cut.height(); ++cy) {
        const int wy = WholeIndex(y, cy);
        for (int cx = 0; cx < cut.width(); ++cx)
            cut.set(cx, cy, whole.at(WholeIndex(x, cx), wy));
    }
    return cut;
}

Picture SliceGeometry::Whole(const Picture& cut) const {
    Picture whole(width(), height());
    if (cut.width() != cutWidth() || cut.height() != cutHeight())
        return whole;
    for (int wy = 0; wy < whole.height(); ++wy) {
        const int cy = CutIndex(y, wy);
        for (int wx = 0; wx < whole.width(); ++wx)
            whole.set(wx, wy, cut.at(CutIndex(x, wx), cy));
    }
    return whole;
}

std::vector<SliceGeometry::Segment> SliceGeometry::Segments(const Axis& a) {
    std::vector<Segment> out;
    if (a.strip <= 0) {
        if (a.length > 0)
            out.push_back({0, 0, a.length});
        return out;
    }
    // Up to the band's first strip as it is, then the strip again until the band ends, then the rest.
    out.push_back({0, 0, a.bandStart + a.strip});
    for (int at = a.bandStart + a.strip; at < a.bandEnd; at += a.strip)
        out.push_back({a.bandStart, at, std::min(a.strip, a.bandEnd - at)});
    if (a.length > a.bandEnd)
        out.push_back({a.bandStart + a.strip, a.bandEnd, a.length - a.bandEnd});
    return out;
}

std::vector<SliceGeometry::Piece> SliceGeometry::Pieces() const {
    std::vector<Segment> xs = Segments(x), ys = Segments(y);
    std::vector<Piece> out;
    out.reserve(xs.size() * ys.size());
    for (const Segment& sy : ys) {
        for (const Segment& sx : xs)
            out.push_back({sx.src, sy.src, sx.dst, sy.dst, sx.length, sy.length});
    }
    return out;
}

}  // namespace engine
