/*
 * Compares two draw lists and gathers the boxes of the commands that differ, from the older
 * extents for what must be erased and the newer for what must be painted. Those boxes are cut to
 * the output, merged until none overlap, then grown around clip-sensitive commands. The summed
 * area finally decides between a partial and a full redraw. Nothing is kept between calls.
 */
#include "engine/sdl/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Beyond this many rects, one rect around them all is cheaper to draw than their overlaps.
constexpr size_t kMaxBoxes = 12;
// Rounding to whole pixels and linear filtering reach this far past a quad's exact edge.
constexpr int kPad = 2;

}  // namespace

// Boxes that only touch do not intersect: columns 0..10 and 10..20 share no pixel, as ends are
// excluded.
bool FrameDamage::Box::Intersects(const Box& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
}

bool FrameDamage::Box::Contains(const Box& o) const {
    return o.empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1);
}

FrameDamage::Box FrameDamage::Box::Union(const Box& o) const {
    // Skipping empty boxes keeps a default box at 0,0 from stretching the result to the origin;
    // Merge starts its total from one.
    if (empty())
        return o;
    if (o.empty())
        return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

FrameDamage::Box FrameDamage::Box::Intersection(const Box& o) const {
    Box r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? Box{} : r;
}

FrameDamage::Box FrameDamage::CommandBox(const DrawCommand& c, int textW, int textH) {
    if (c.type == DrawCommand::Type::Clip)
        return {};
    float hw = std::max(c.w, static_cast<float>(textW)) / 2,
          hh = std::max(c.h, static_cast<float>(textH)) / 2;
    // The half extents of the turned quad come from the absolute sine and cosine. Unturned, a 10 x
    // 4 quad centred on 50.5, 20 spans 45.5..55.5 by 18..22, which rounds outwards and pads to
    // 43..58 by 16..24.
    float rad = c.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    float ex = cs * hw + sn * hh, ey = sn * hw + cs * hh;
    if (!std::isfinite(c.cx) || !std::isfinite(c.cy) || !std::isfinite(ex) || !std::isfinite(ey))
        return {-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};
    // Converting a float outside int's range is undefined, so it is limited first, with room left
    // for the padding.
    auto clamp = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    return {clamp(std::floor(c.cx - ex)) - kPad, clamp(std::floor(c.cy - ey)) - kPad,
            clamp(std::ceil(c.cx + ex)) + kPad, clamp(std::ceil(c.cy + ey)) + kPad};
}

void FrameDamage::Merge(std::vector<Box>* boxes) {
    std::erase_if(*boxes, [](const Box& b) { return b.empty(); });
    bool merged = true;
    // The scan restarts after each merge because a grown box can reach one already passed: with
    // equal rows, 0..10 misses 20..30, but after joining 5..25 it meets it.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < boxes->size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes->size(); ++j) {
                if ((*boxes)[i].Intersects((*boxes)[j])) {
                    (*boxes)[i] = (*boxes)[i].Union((*boxes)[j]);
                    boxes->erase(boxes->begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
    }
    if (boxes->size() > kMaxBoxes) {
        Box all;
        for (const Box& b : *boxes)
            all = all.Union(b);
        *boxes = {all};
    }
}

// When this returns false, dirty may be only partly filled and does not describe the damage.
bool FrameDamage::Find(const DrawList& before, const std::vector<Extent>& beforeExtents,
                       const DrawList& after, const std::vector<Extent>& afterExtents,
                       std::vector<Box>* dirty, double maxShare, const std::vector<Box>& redraw) {
    *dirty = redraw;
    const auto& b = before.commands;
    const auto& a = after.commands;
    if (before.outputWidth != after.outputWidth || before.outputHeight != after.outputHeight ||
        beforeExtents.size() != b.size() || afterExtents.size() != a.size())
        return false;
    // The commands that differ: pair by pair when the lists are as long, else what lies between
    // the longest common start and end.
    size_t startB = 0, endB = b.size(), startA = 0, endA = a.size();
    bool pairwise = b.size() == a.size();
    if (!pairwise) {
        // With A B C before and A X B C after, the start stops after A and the end before B, so
        // only X is marked.
        while (startB < endB && startA < endA && b[startB] == a[startA])
            ++startB, ++startA;
        while (endB > startB && endA > startA && b[endB - 1] == a[endA - 1])
            --endB, --endA;
    }
    auto changed = [&](size_t i, const std::vector<DrawCommand>& list, const std::vector<Extent>& extents) {
        // A clip that changes or moves changes what every later command shows.
        if (list[i].type == DrawCommand::Type::Clip)
            return false;
        dirty->push_back(extents[i].box);
        return true;
    };
    if (pairwise) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!(b[i] == a[i]) && (!changed(i, b, beforeExtents) || !changed(i, a, afterExtents)))
                return false;
    } else {
        for (size_t i = startB; i < endB; ++i)
            if (!changed(i, b, beforeExtents))
                return false;
        for (size_t i = startA; i < endA; ++i)
            if (!changed(i, a, afterExtents))
                return false;
    }
    Box output{0, 0, after.outputWidth, after.outputHeight};
    for (Box& d : *dirty)
        d = d.Intersection(output);
    Merge(dirty);
    // A command whose pixels depend on its clip is drawn whole wherever a rect reaches it.
    for (bool grown = true; grown;) {
        // Growing or merging can make a rect reach another such command, so passes repeat until
        // one changes nothing.
        grown = false;
        for (const Extent& e : afterExtents) {
            if (!e.clipSensitive || e.box.empty())
                continue;
            for (Box& d : *dirty)
                if (d.Intersects(e.box) && !d.Contains(e.box)) {
                    d = d.Union(e.box);
                    grown = true;
                }
        }
        if (grown)
            Merge(dirty);
    }
    // The rects no longer overlap, so no pixel counts twice. With a share of 0.5, a 1280 x 720
    // output allows up to 460800 pixels; no damage gives true with dirty empty.
    long long area = 0;
    for (const Box& d : *dirty)
        area += d.area();
    return static_cast<double>(area) <= maxShare * static_cast<double>(output.area());
}

}  // namespace engine
