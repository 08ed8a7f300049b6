// A picture cut to its corners and strips must come back whole: the pieces cover every pixel of
// the whole exactly once, each from a pixel of the cut equal to the original, for runs anywhere
// (at an edge, in the middle, just longer than a strip) and at odd sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/media/SliceGeometry.h"

namespace {

using engine::Picture;
using engine::SliceGeometry;

// A w x h picture whose columns [x0, x1) are all alike and rows [y0, y1) too; every other pixel
// differs from its neighbours.
Picture Panel(int w, int h, int x0, int x1, int y0, int y1) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sx = x >= x0 && x < x1 ? x0 : x, sy = y >= y0 && y < y1 ? y0 : y;
            p.set(x, y, static_cast<uint32_t>(sx * 2654435761u ^ sy * 40503u) | 0x80u);
        }
    }
    return p;
}

// Draws the pieces from the cut into a fresh picture, counting how often each pixel is written.
Picture Draw(const SliceGeometry& g, const Picture& cut, std::vector<int>* writes) {
    Picture out(g.width(), g.height());
    writes->assign(static_cast<size_t>(g.width()) * g.height(), 0);
    for (const SliceGeometry::Piece& p : g.Pieces()) {
        EXPECT_GE(p.srcX, 0);
        EXPECT_GE(p.srcY, 0);
        EXPECT_LE(p.srcX + p.w, cut.width());
        EXPECT_LE(p.srcY + p.h, cut.height());
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                int dx = p.dstX + x, dy = p.dstY + y;
                EXPECT_TRUE(dx >= 0 && dx < g.width() && dy >= 0 && dy < g.height());
                if (dx < 0 || dx >= g.width() || dy < 0 || dy >= g.height())
                    return out;
                ++(*writes)[static_cast<size_t>(dy) * g.width() + dx];
                out.set(dx, dy, cut.at(p.srcX + x, p.srcY + y));
            }
        }
    }
    return out;
}

TEST(SliceGeometryTest, ThePiecesDrawEveryPixelOnceAsItWas) {
    struct Case {
        const char* what;
        int w, h, x0, x1, y0, y1;
        int cutW, cutH;
    };
    const Case cases[] = {
        {"a panel: both ways", 1141, 691, 70, 1071, 75, 617, 70 + 64 + 70, 75 + 64 + 74},
        {"a button: across only", 301, 91, 27, 274, 0, 0, 27 + 64 + 27, 91},
        {"rows only, the run at the top edge", 257, 400, 0, 0, 0, 333, 257, 64 + 67},
        {"the run to the right edge", 800, 97, 35, 800, 0, 0, 35 + 64, 97},
        {"a run one longer than a strip", 300, 900, 10, 75, 100, 800, 300 - 1, 900 - 636},
        {"a run of an odd number of strips and a bit", 64 * 7 + 33, 120, 5, 5 + 64 * 7 + 3, 0, 0, 5 + 64 + 25,
         120},
        {"a plain fill", 513, 257, 0, 513, 0, 257, 64, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture whole = Panel(c.w, c.h, c.x0, c.x1, c.y0, c.y1);
        SliceGeometry g = SliceGeometry::Find(whole);
        ASSERT_TRUE(g.sliced());
        EXPECT_EQ(g.width(), c.w);
        EXPECT_EQ(g.height(), c.h);
        EXPECT_EQ(g.cutWidth(), c.cutW);
        EXPECT_EQ(g.cutHeight(), c.cutH);
        Picture cut = g.Cut(whole);
        EXPECT_EQ(cut.width(), c.cutW);
        EXPECT_EQ(cut.height(), c.cutH);
        std::vector<int> writes;
        Picture drawn = Draw(g, cut, &writes);
        EXPECT_EQ(drawn.pixels(), whole.pixels());
        EXPECT_EQ(std::count(writes.begin(), writes.end(), 1), static_cast<long>(writes.size()));
        EXPECT_EQ(g.Whole(cut).pixels(), whole.pixels());
    }
}

TEST(SliceGeometryTest, APictureWithoutRepeatsOrTooSmallToGainIsLeftWhole) {
    // No two neighbouring columns or rows alike (a gradient, noise).
    Picture noise = Panel(640, 360, 0, 0, 0, 0);
    SliceGeometry g = SliceGeometry::Find(noise);
    EXPECT_FALSE(g.sliced());
    EXPECT_EQ(g.width(), 640);
    EXPECT_EQ(g.cutWidth(), 640);
    ASSERT_EQ(g.Pieces().size(), 1u);
    EXPECT_EQ(g.Pieces()[0].w, 640);
    EXPECT_EQ(g.Pieces()[0].h, 360);
    // A small button would gain less than the bytes worth an extra copy per strip.
    EXPECT_FALSE(SliceGeometry::Find(Panel(120, 40, 10, 110, 0, 0)).sliced());
    // A run of two columns differing in one pixel is no run.
    Picture almost = Panel(1000, 200, 20, 980, 0, 0);
    almost.set(500, 199, 0x12345678u);
    SliceGeometry split = SliceGeometry::Find(almost);
    ASSERT_TRUE(split.sliced());
    EXPECT_EQ(split.x.bandStart, 20);
    EXPECT_EQ(split.x.bandEnd, 500);
    EXPECT_EQ(split.Whole(split.Cut(almost)).pixels(), almost.pixels());
    EXPECT_TRUE(SliceGeometry::Find(Picture()).Pieces().empty());
}

}  // namespace
