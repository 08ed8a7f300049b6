/*
 * Checks the painters that ArtLibrary registers in the SpriteRegistry. Several tests walk
 * ArtLibrary::Kinds() and leave out the composite kinds, which are composed from parts instead of
 * being painted. Three tests get the same picture by a quick and by a plain route (culling, bands
 * on threads, painting ahead) and ask for equal pixels. Culling and threading are static switches
 * on art::Canvas that outlast a test, so whoever turns one off must turn it on again.
 */
#include "art/ArtLibrary.h"

#include "art/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "engine/media/SpriteRegistry.h"

namespace {

using art::ArtLibrary;
using engine::Picture;
using engine::Sprite;
using engine::SpriteRegistry;

// The registry is shared by the whole process, so from the second test on even the first
// RegisterAll call meets kinds that are already there.
class ArtLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registering twice must be harmless.
        ArtLibrary::RegisterAll();
        ArtLibrary::RegisterAll();
    }
};

// Alpha sits in the lowest byte of a pixel, and any value above 0 counts, so faint edge pixels are
// included as well.
int OpaquePixels(const Picture& p) {
    int n = 0;
    for (uint32_t px : p.pixels())
        n += (px & 0xff) > 0;
    return n;
}

TEST_F(ArtLibraryTest, EveryRasterIndexPaintsSomethingAtTwoSizesAndNothingOutOfRange) {
    const auto& reg = SpriteRegistry::Get();
    for (const auto& kind : ArtLibrary::Kinds()) {
        ASSERT_TRUE(reg.Has(kind.name)) << kind.name;
        ASSERT_GT(kind.count, 0) << kind.name;
        if (kind.composite)
            continue;
        EXPECT_FALSE(reg.IsComposite(kind.name));
        for (int i = 0; i < kind.count; ++i) {
            for (auto [w, h] : {std::pair{20, 30}, std::pair{96, 64}}) {
                Picture p = reg.Paint({kind.name, i, 0, 0}, w, h);
                ASSERT_EQ(p.width(), w) << kind.name << " " << i;
                ASSERT_EQ(p.height(), h) << kind.name << " " << i;
                // More than a fortieth of the area must be covered: over 15 of the 600 pixels at
                // 20 x 30, over 153 of the 6144 at 96 x 64.
                EXPECT_GT(OpaquePixels(p), w * h / 40) << kind.name << " " << i << " at " << w << "x" << h;
            }
        }
        // Extreme sizes still give a picture of the asked size.
        for (auto [w, h] : {std::pair{1, 1}, std::pair{300, 6}, std::pair{5, 200}}) {
            Picture p = reg.Paint({kind.name, kind.count - 1, 0, 0}, w, h);
            EXPECT_EQ(p.width() * p.height(), w * h) << kind.name;
        }
        // Valid indices run from 0 to count - 1, so count and -1 are the nearest ones outside.
        // Both must give an empty picture, not a neighbour's.
        EXPECT_TRUE(reg.Paint({kind.name, kind.count, 0, 0}, 16, 16).empty()) << kind.name;
        EXPECT_TRUE(reg.Paint({kind.name, -1, 0, 0}, 16, 16).empty()) << kind.name;
    }
}

TEST_F(ArtLibraryTest, DocumentedCountsAndNames) {
    std::set<std::string> names;
    for (const auto& k : ArtLibrary::Kinds())
        names.insert(k.name);
    for (const char* n :
         {"card_face_0", "card_face_6", "card_back", "background", "table", "avatar", "chip", "chest",
          "wheel", "wheel_pointer", "button", "panel", "icon", "ring", "stripe", "white", "glow", "banner"}) {
        EXPECT_TRUE(names.count(n)) << n;
    }
    EXPECT_FALSE(names.count("card_face_7"));
    // Card backs have only a lower limit, so more can be added freely; the three counts below are
    // exact and change together with the library.
    EXPECT_GE(ArtLibrary::kCardBackCount, 4);
    EXPECT_EQ(ArtLibrary::kBackgroundCount, 4);
    EXPECT_EQ(ArtLibrary::kTableCount, 4);
    EXPECT_EQ(ArtLibrary::kAvatarCount, 84);
}

// The canvas skips tiles far from a shape; for every painter that must change no pixel, which holds
// only while the shapes' distances are not overestimated.
TEST_F(ArtLibraryTest, SkippingFarTilesChangesNoPixel) {
    const auto& reg = SpriteRegistry::Get();
    for (const auto& kind : ArtLibrary::Kinds()) {
        if (kind.composite)
            continue;
        for (int i = 0; i < kind.count; ++i) {
            art::Canvas::SetDefaultCulling(true);
            Picture fast = reg.Paint({kind.name, i, 0, 0}, 72, 100);
            art::Canvas::SetDefaultCulling(false);
            Picture full = reg.Paint({kind.name, i, 0, 0}, 72, 100);
            // Culling goes back on for the next index and for later tests, which paint with the
            // same static switch.
            art::Canvas::SetDefaultCulling(true);
            int differ = 0;
            for (size_t k = 0; k < fast.pixels().size(); ++k)
                differ += fast.pixels()[k] != full.pixels()[k];
            EXPECT_EQ(differ, 0) << kind.name << " " << i;
        }
    }
}

TEST_F(ArtLibraryTest, EdgesAreAntiAliasedAndPaintingIsDeterministic) {
    const auto& reg = SpriteRegistry::Get();
    Picture a = reg.Paint({"pip", 2, 0, 0}, 40, 40);
    Picture b = reg.Paint({"pip", 2, 0, 0}, 40, 40);
    EXPECT_EQ(a.pixels(), b.pixels());
    // Counts pixels that are neither clear nor solid, alpha 1 to 254. A shape with hard edges
    // would have none.
    int partial = 0;
    for (uint32_t px : a.pixels())
        partial += (px & 0xff) > 0 && (px & 0xff) < 255;
    EXPECT_GT(partial, 20);
}

// 84 avatars make 84 * 83 / 2 = 3486 pairs, each compared over 40 x 40 = 1600 pixels.
TEST_F(ArtLibraryTest, AllAvatarsArePairwiseDistinct) {
    const auto& reg = SpriteRegistry::Get();
    const int size = 40;
    std::vector<Picture> pics;
    for (int i = 0; i < ArtLibrary::kAvatarCount; ++i)
        pics.push_back(reg.Paint({"avatar", i, 0, 0}, size, size));
    auto channelDiff = [](uint32_t x, uint32_t y) {
        int d = 0;
        // Shifts 8, 16 and 24 pick the three colour channels; alpha, at shift 0, is left out. One
        // pixel adds at most 3 * 255 = 765.
        for (int s = 8; s < 32; s += 8)
            d += std::abs(static_cast<int>((x >> s) & 0xff) - static_cast<int>((y >> s) & 0xff));
        return d;
    };
    for (size_t i = 0; i < pics.size(); ++i) {
        for (size_t j = i + 1; j < pics.size(); ++j) {
            // The division by 1600 below drops the fraction: a total of 20800 gives 13 and passes,
            // 20799 gives 12 and fails.
            long total = 0;
            for (size_t k = 0; k < pics[i].pixels().size(); ++k)
                total += channelDiff(pics[i].pixels()[k], pics[j].pixels()[k]);
            // Mean difference of at least 12 levels per pixel (over three channels) is plainly visible.
            EXPECT_GT(total / static_cast<long>(size * size), 12) << "avatars " << i << " and " << j;
        }
    }
}

}  // namespace

namespace {

// Returns the number of unequal pixels, or -1 when the sizes differ, so a check against 0 catches
// both. Comparing sizes first also keeps the loop within the pixels of b.
int Differ(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return -1;
    int n = 0;
    for (size_t k = 0; k < a.pixels().size(); ++k)
        n += a.pixels()[k] != b.pixels()[k];
    return n;
}

// The screen backgrounds are painted in bands of rows on several threads: the same pixels.
TEST_F(ArtLibraryTest, BackgroundsPaintedSideBySideEqualThosePaintedInTurn) {
    const auto& reg = SpriteRegistry::Get();
    for (int i = 0; i < ArtLibrary::kBackgroundCount; ++i) {
        for (auto [w, h] : {std::pair{640, 360}, std::pair{333, 201}}) {
            Picture bands = reg.Paint({"background", i, 0, 0}, w, h);
            art::Canvas::SetSideBySide(false);
            Picture inTurn = reg.Paint({"background", i, 0, 0}, w, h);
            // Must be on again before the next size; otherwise both pictures would be painted in
            // turn and the comparison would show nothing.
            art::Canvas::SetSideBySide(true);
            EXPECT_EQ(Differ(bands, inTurn), 0) << i << " at " << w << " x " << h;
        }
    }
}

// Pictures painted ahead on threads of their own are those Paint gives in turn; one asked ahead but
// never taken is dropped at the next call, and what cannot be painted is left out.
TEST_F(ArtLibraryTest, PicturesPaintedAheadEqualThosePaintedInTurn) {
    const auto& reg = SpriteRegistry::Get();
    std::vector<SpriteRegistry::Request> requests;
    for (const auto& kind : ArtLibrary::Kinds())
        if (!kind.composite)
            requests.push_back({{kind.name, kind.count - 1, 0, 0}, 96, 64});
    requests.push_back({{"background", 1, 0, 0}, 640, 360});
    // The last two requests cannot be painted: an unknown kind and a width of 0. They stay in the
    // list so that the loop below also sees what Paint gives for them.
    requests.push_back({{"no such kind", 0, 0, 0}, 10, 10});
    requests.push_back({{"icon", 0, 0, 0}, 0, 10});
    reg.PaintAhead(requests);
    reg.PaintAhead(requests);  // the first call's pictures are dropped, untaken
    for (const SpriteRegistry::Request& r : requests) {
        // The first Paint takes the picture made ahead and uses it up; the second, for the same
        // request, has to paint on the spot. That is why the order of these two calls matters.
        Picture ahead = reg.Paint(r.sprite, r.pixelWidth, r.pixelHeight);
        Picture inTurn = reg.Paint(r.sprite, r.pixelWidth, r.pixelHeight);
        EXPECT_EQ(Differ(ahead, inTurn), 0) << r.sprite.kind;
        // Empty is expected for just the two bad requests. Differ gives 0 for two empty pictures,
        // so this check is what notices a good request that painted nothing.
        EXPECT_EQ(ahead.empty(), r.sprite.kind == "no such kind" || r.pixelWidth == 0) << r.sprite.kind;
    }
}

}  // namespace
