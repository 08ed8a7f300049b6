#include "engine/sdl/TurnedPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::TurnedPicture;

// A 4 x 2 opaque source with a different colour in every pixel.
std::vector<uint32_t> Source() {
    std::vector<uint32_t> px;
    for (uint32_t i = 0; i < 8; ++i)
        px.push_back(0xff000000u | (i * 30) << 16 | (200 - i * 20) << 8 | (i * 7));
    return px;
}

uint32_t At(const TurnedPicture& t, int x, int y) {
    return t.pixels[static_cast<size_t>(y - t.top) * t.width + (x - t.left)];
}

TEST(TurnedPictureTest, AQuarterTurnMovesEveryPixelWhereItBelongs) {
    std::vector<uint32_t> src = Source();
    TurnedPicture t = TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, 90, false});
    // Turned clockwise about a pixel corner: 2 wide (x -1..0) and 4 high (y -2..1).
    ASSERT_LE(t.left, -1);
    ASSERT_GE(t.left + t.width, 1);
    for (int y = -2; y < 2; ++y) {
        EXPECT_EQ(At(t, 0, y), src[static_cast<size_t>(y + 2)]) << y;  // the top row runs down the right
        EXPECT_EQ(At(t, -1, y), src[static_cast<size_t>(4 + y + 2)]) << y;
    }
    EXPECT_EQ(At(t, 1, 0), 0u);  // outside: clear
    EXPECT_EQ(At(t, 0, 2), 0u);
    // Mirrored, the rows swap sides.
    TurnedPicture m = TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, 90, true});
    EXPECT_EQ(At(m, 0, -2), src[3]);
}

TEST(TurnedPictureTest, ASlightTurnKeepsTheMiddleAndSoftensTheEdges) {
    std::vector<uint32_t> src(40 * 60, 0xff336699u);
    TurnedPicture t = TurnedPicture::Paint({src.data(), 40, 0, 0, 40, 60}, {0.5f, 0.5f, 40, 60, 7, false});
    EXPECT_EQ(At(t, 0, 0), 0xff336699u);
    int partial = 0;
    for (uint32_t p : t.pixels) {
        uint32_t a = p >> 24;
        partial += a > 0 && a < 255;
        if (a > 0) {
            EXPECT_EQ(p & 0xffffffu, 0x336699u);  // a soft edge keeps its colour
        }
    }
    EXPECT_GT(partial, 100);
}

TEST(TurnedPictureTest, NothingForABadQuad) {
    std::vector<uint32_t> src = Source();
    EXPECT_EQ(TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 0, 2, 10, false}).width, 0);
    EXPECT_EQ(TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, NAN, false}).width, 0);
    EXPECT_EQ(TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 1e9f, 2, 10, false}).width, 0);
    EXPECT_EQ(TurnedPicture::Paint({nullptr, 4, 0, 0, 4, 2}, {0, 0, 4, 2, 10, false}).width, 0);
}

TEST(TurnedPictureTest, ADraftTakesTheNearestPixelAndIsCutToWhatItPaints) {
    // A quarter turn lands every pixel centre on a source pixel's centre: the draft is exact.
    std::vector<uint32_t> src = Source();
    TurnedPicture exact = TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, 90, false});
    TurnedPicture draft = TurnedPicture::Paint({src.data(), 4, 0, 0, 4, 2}, {0, 0, 4, 2, 90, false, true});
    EXPECT_EQ(draft.left, -1);
    EXPECT_EQ(draft.top, -2);
    ASSERT_EQ(draft.width, 2);
    ASSERT_EQ(draft.height, 4);
    for (int y = -2; y < 2; ++y)
        for (int x = -1; x < 1; ++x)
            EXPECT_EQ(At(draft, x, y), At(exact, x, y)) << x << "," << y;
    // A picture clear round a 4 x 4 middle, turned slightly: only about the middle is kept, and
    // every pixel is one of the source's.
    std::vector<uint32_t> framed(20 * 20, 0);
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 12; ++x)
            framed[static_cast<size_t>(y) * 20 + x] = 0xff102030u + static_cast<uint32_t>(x * 20 + y);
    TurnedPicture t =
        TurnedPicture::Paint({framed.data(), 20, 0, 0, 20, 20}, {0.5f, 0.5f, 20, 20, 10, false, true});
    EXPECT_LE(t.width, 6);
    EXPECT_LE(t.height, 6);
    for (uint32_t p : t.pixels)
        EXPECT_TRUE(p == 0 || std::find(framed.begin(), framed.end(), p) != framed.end());
    // Told how far the painted middle reaches, the draft works on less and comes out the same.
    TurnedPicture near =
        TurnedPicture::Paint({framed.data(), 20, 0, 0, 20, 20}, {0.5f, 0.5f, 20, 20, 10, false, true, 2.9f});
    EXPECT_EQ(near.left, t.left);
    EXPECT_EQ(near.top, t.top);
    EXPECT_EQ(near.width, t.width);
    EXPECT_EQ(near.pixels, t.pixels);
    // Nothing painted: nothing kept.
    std::vector<uint32_t> clear(16, 0);
    EXPECT_EQ(TurnedPicture::Paint({clear.data(), 4, 0, 0, 4, 4}, {0, 0, 4, 4, 30, false, true}).width, 0);
}

TEST(TurnedPictureTest, AComposedDraftIsTheDraftLaidOverWhatLiesUnder) {
    // Opaque, half clear and clear pixels in rings, every one its own colour.
    const int side = 24;
    std::vector<uint32_t> src(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f);
            const uint32_t alpha = d < 8 ? 0xff : d < 11 ? 0x80 : 0;
            src[static_cast<size_t>(y) * side + x] =
                alpha << 24 | static_cast<uint32_t>(x * 10) << 16 | static_cast<uint32_t>(y * 10) << 8 | 0x40;
        }
    const TurnedPicture::Source source{src.data(), side, 0, 0, side, side};
    const uint32_t under = 0xff102030u;
    for (float reach : {0.0f, 11.5f}) {
        const TurnedPicture::Quad quad{0.4f, 0.7f, 30, 30, 23, false, true, reach};
        const TurnedPicture whole = TurnedPicture::Bounds(quad);
        std::vector<uint32_t> drafted(static_cast<size_t>(whole.width) * whole.height, 0x12345678u);
        TurnedPicture::PaintDraft(source, quad, drafted.data(), whole.width);
        // Composed over the whole, and over a part of it only (a clip cuts it); the part's rows
        // lie 3 pixels apart from the next.
        const TurnedPicture::Area all{0, 0, whole.width, whole.height},
            part{whole.width / 2, 5, whole.width / 3, whole.height / 2};
        for (const TurnedPicture::Area& area : {all, part}) {
            const int pitch = area.w + 3;
            std::vector<uint32_t> out(static_cast<size_t>(pitch) * area.h, under);
            TurnedPicture::ComposeDraft(source, quad, area, out.data(), pitch);
            int opaque = 0, half = 0;
            for (int y = 0; y < area.h; ++y)
                for (int x = 0; x < pitch; ++x) {
                    const uint32_t got = out[static_cast<size_t>(y) * pitch + x];
                    if (x >= area.w) {
                        EXPECT_EQ(got, under) << "written past the area's row";
                        continue;
                    }
                    // PaintDraft writes only what it painted: elsewhere its buffer keeps the marker.
                    uint32_t d = drafted[static_cast<size_t>(area.y + y) * whole.width + area.x + x];
                    if (d == 0x12345678u)
                        d = 0;
                    const uint32_t a = d >> 24;
                    if (a == 0) {
                        EXPECT_EQ(got, under) << reach << ": " << x << "," << y;
                    } else if (a == 0xff) {
                        ++opaque;
                        EXPECT_EQ(got, d) << reach << ": " << x << "," << y;
                    } else {
                        ++half;
                        EXPECT_EQ(got >> 24, 0xffu);
                        for (int shift : {0, 8, 16}) {
                            const int mixed = (static_cast<int>((d >> shift) & 0xff) * 128 +
                                               static_cast<int>((under >> shift) & 0xff) * 127) /
                                              255;
                            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff), mixed, 1) << x << "," << y;
                        }
                    }
                }
            EXPECT_GT(opaque, 20);
            EXPECT_GT(half, 10);
        }
    }
}

}  // namespace
