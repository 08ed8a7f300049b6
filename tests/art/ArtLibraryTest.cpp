#include "art/ArtLibrary.h"

#include "art/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/media/SpriteRegistry.h"

namespace {

using art::ArtLibrary;
using engine::Picture;
using engine::Sprite;
using engine::SpriteRegistry;

class ArtLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registering twice must be harmless.
        ArtLibrary::RegisterAll();
        ArtLibrary::RegisterAll();
    }
};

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
                EXPECT_GT(OpaquePixels(p), w * h / 40) << kind.name << " " << i << " at " << w << "x" << h;
            }
        }
        // Extreme sizes still give a picture of the asked size.
        for (auto [w, h] : {std::pair{1, 1}, std::pair{300, 6}, std::pair{5, 200}}) {
            Picture p = reg.Paint({kind.name, kind.count - 1, 0, 0}, w, h);
            EXPECT_EQ(p.width() * p.height(), w * h) << kind.name;
        }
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
    int partial = 0;
    for (uint32_t px : a.pixels())
        partial += (px & 0xff) > 0 && (px & 0xff) < 255;
    EXPECT_GT(partial, 20);
}

TEST_F(ArtLibraryTest, AllAvatarsArePairwiseDistinct) {
    const auto& reg = SpriteRegistry::Get();
    const int size = 40;
    std::vector<Picture> pics;
    for (int i = 0; i < ArtLibrary::kAvatarCount; ++i)
        pics.push_back(reg.Paint({"avatar", i, 0, 0}, size, size));
    auto channelDiff = [](uint32_t x, uint32_t y) {
        int d = 0;
        for (int s = 8; s < 32; s += 8)
            d += std::abs(static_cast<int>((x >> s) & 0xff) - static_cast<int>((y >> s) & 0xff));
        return d;
    };
    for (size_t i = 0; i < pics.size(); ++i) {
        for (size_t j = i + 1; j < pics.size(); ++j) {
            long total = 0;
            for (size_t k = 0; k < pics[i].pixels().size(); ++k)
                total += channelDiff(pics[i].pixels()[k], pics[j].pixels()[k]);
            // Mean difference of at least 12 levels per pixel (over three channels) is plainly visible.
            EXPECT_GT(total / static_cast<long>(size * size), 12) << "avatars " << i << " and " << j;
        }
    }
}

}  // namespace
