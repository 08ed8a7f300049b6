// The opaque picture a frame starts with and the one drawn straight over it, kept merged, draw
// exactly as the two drawn in turn: with things moving over them (frames redrawn in part), under a
// dimmer, and when the one on top moves, changes or goes, against a renderer that merges nothing;
// and a merge kept from an earlier start draws the same without either picture painted or read.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/media/PictureCache.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/sdl/FloorTexture.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Picture;

// Every pixel differs from its neighbours; round ones fade out at the edge, square ones are opaque.
Picture Pattern(int index, int w, int h, bool round) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy) * 2;
            int alpha = round ? std::clamp(static_cast<int>((1 - r) * 600), 0, 255) : 255;
            uint32_t rgb = ((x * 7 + y * 3 + index * 50) & 0xff) << 24 | ((x * 13) & 0xff) << 16 |
                           ((y * 11) & 0xff) << 8;
            p.set(x, y, rgb | static_cast<uint32_t>(alpha));
        }
    return p;
}

class FloorTextureTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto& sprites = engine::SpriteRegistry::Get();
        sprites.RegisterRaster("test_felt", [](int i, int w, int h) { return Pattern(i, w, h, false); });
        sprites.RegisterRaster("test_disc", [](int i, int w, int h) { return Pattern(i, w, h, true); });
        canvas = engine::Canvas::CreateRoot("Canvas");
    }
    Image* Add(engine::Vec2 at, engine::Vec2 size, Color color, const char* kind) {
        GameObject* g = GameObject::Create("Thing", canvas);
        g->transform().localPosition = at;
        g->transform().SetSize(size);
        auto* image = g->AddComponent<Image>();
        image->color = color;
        if (kind)
            image->sprite = {kind, 0, size.x, size.y};
        return image;
    }
    GameObject* canvas = nullptr;
};

TEST_F(FloorTextureTest, TheMergedFloorDrawsAsItsTwoPicturesInTurn) {
    Add({0, 0}, {1280, 720}, Color::White(), "test_felt");
    Image* table = Add({0, 0}, {1180, 600}, Color::White(), "test_disc");
    Image* card = Add({-500, -250}, {88, 132}, Color::White(), "test_disc");
    Image* dimmer = Add({0, 0}, {1280, 720}, Color::Rgba8(0, 0, 0, 150), nullptr);

    for (int w : {1280, 1001}) {
        SCOPED_TRACE(w);
        const int h = w == 1280 ? 720 : 703;
        engine::OffscreenRenderer merged(w, h), apart(w, h);
        ASSERT_TRUE(merged.ok() && apart.ok());
        apart.SetMerging(false);
        Picture a, b;
        size_t keptMerged = 0, keptApart = 0;
        for (int f = 0; f < 24; ++f) {
            SCOPED_TRACE(f);
            card->transform().localPosition = {-500 + 41.5f * f, -250 + 19.25f * f};
            card->transform().localEulerAngles = {0, 0, f % 2 ? 0.0f : 7.0f * f};
            dimmer->gameObject()->SetActive(f >= 4 && f < 8);
            // The table moves, changes its look, goes and comes back.
            table->transform().localPosition = {f >= 10 && f < 13 ? 15.0f : 0.0f, 0};
            table->sprite.index = f >= 15 && f < 18 ? 1 : 0;
            table->gameObject()->SetActive(f < 19 || f > 20);
            Step();
            merged.Draw(false);
            apart.Draw(false);
            merged.ReadPixels(&a);
            apart.ReadPixels(&b);
            ASSERT_TRUE(a.pixels() == b.pixels());
            if (f == 3) {
                keptMerged = merged.spriteBytes();
                keptApart = apart.spriteBytes();
            }
        }
        EXPECT_GT(merged.partialFrames(), 10);
        // Merged, the table's own texture is not kept beside the floor.
        EXPECT_LT(keptMerged + static_cast<size_t>(w) * h * 4 / 2, keptApart);
    }
}

TEST_F(FloorTextureTest, AKeptMergeDrawsAsTheMergeWithoutItsPicturesAndADamagedOneIsMergedAnew) {
    engine::storetest::TempDir dir;
    ASSERT_TRUE(engine::PictureCache::Open(dir.Path(), "build", 64 << 20));
    static std::atomic<int> painted{0};
    auto& sprites = engine::SpriteRegistry::Get();
    sprites.RegisterRaster(
        "test_kept_felt", [](int i, int w, int h) { return ++painted, Pattern(i, w, h, false); }, true);
    sprites.RegisterRaster(
        "test_kept_disc", [](int i, int w, int h) { return ++painted, Pattern(i, w, h, true); }, true);
    Add({0, 0}, {1280, 720}, Color::White(), "test_kept_felt");
    Add({0, 0}, {1180, 600}, Color::White(), "test_kept_disc");
    Image* card = Add({-500, -250}, {88, 132}, Color::White(), "test_disc");

    // Frames of a card moving over the floor, the later ones redrawn in part from it.
    auto frames = [&] {
        engine::OffscreenRenderer renderer(1280, 720);
        std::vector<Picture> shots;
        for (int f = 0; f < 3; ++f) {
            card->transform().localPosition = {-500 + 90.0f * f, -250 + 40.0f * f};
            Step();
            renderer.Draw(false);
            renderer.ReadPixels(&shots.emplace_back());
        }
        return shots;
    };
    const std::vector<Picture> merged = frames();  // and kept, once the renderer is gone
    EXPECT_EQ(painted, 2);
    // What the pictures' own files hold is never asked for: the kept merge is.
    engine::PictureCache::Store("test_kept_felt#0@1280x720", Pattern(9, 1280, 720, false));
    engine::PictureCache::Store("test_kept_disc#0@1180x600", Pattern(9, 1180, 600, true));
    painted = 0;
    std::vector<Picture> read = frames();
    EXPECT_EQ(painted, 0);
    for (size_t f = 0; f < merged.size(); ++f)
        EXPECT_TRUE(read[f].pixels() == merged[f].pixels()) << "frame " << f;

    // Every file cut short: the merge and the pictures are painted, merged and kept anew.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        std::filesystem::resize_file(e.path(), std::filesystem::file_size(e.path()) - 4);
    read = frames();
    EXPECT_EQ(painted, 2);
    for (size_t f = 0; f < merged.size(); ++f)
        EXPECT_TRUE(read[f].pixels() == merged[f].pixels()) << "frame " << f;
    engine::PictureCache::Close();
}

// A merge written to the picture cache for later starts is let go once written: it is as large as
// the window, and was kept for the rest of the run.
TEST(FloorTextureCopy, TheCopyWrittenForLaterStartsIsLetGoOnceWritten) {
    engine::storetest::TempDir dir;
    ASSERT_TRUE(engine::PictureCache::Open(dir.Path(), "build", 64 << 20));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    auto streaming = [renderer](int w, int h) {
        return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    };
    SDL_Texture* below = streaming(64, 48);
    SDL_Texture* above = streaming(32, 24);
    {
        engine::FloorTexture floor;
        floor.Merge(renderer, "felt+disc", below, above, 8, 8, true);
        ASSERT_NE(floor.texture(), nullptr);
        floor.Clear();  // waits for the writing
        EXPECT_TRUE(engine::PictureCache::Holds(engine::FloorTexture::CacheKeyOf("felt+disc")));
        EXPECT_FALSE(floor.HoldsWriteCopy());
    }
    SDL_DestroyTexture(above);
    SDL_DestroyTexture(below);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    engine::PictureCache::Close();
}

// A window's surface keeps no alpha (XRGB, as X's 24-bit visuals and SDL's dummy driver): the floor
// is kept in its format, and draws the same pixels as on a surface that has alpha.
TEST_F(FloorTextureTest, OnAWindowWithoutAlphaTheFloorDrawsTheSame) {
    Add({0, 0}, {1280, 720}, Color::White(), "test_felt");
    Add({0, 0}, {1180, 600}, Color::White(), "test_disc");
    Image* card = Add({-500, -250}, {88, 132}, Color::Rgba8(255, 255, 255, 200), "test_disc");

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    if (SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "the video driver's window has alpha";
    }
    SDL_Renderer* target = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    {
        engine::SdlRenderer onWindow(target, engine::OffscreenRenderer::Fonts());
        engine::OffscreenRenderer onSurface(640, 360);
        ASSERT_TRUE(onSurface.ok());
        std::vector<uint32_t> shown(640 * 360);
        Picture expected;
        for (int f = 0; f < 6; ++f) {
            SCOPED_TRACE(f);
            card->transform().localPosition = {-500 + 97.0f * f, -250 + 41.0f * f};
            Step();
            onWindow.DrawScene();
            onSurface.Draw(false);
            ASSERT_EQ(SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 640 * 4),
                      0);
            onSurface.ReadPixels(&expected);
            // The colours, that is: a surface with alpha keeps what blending leaves of it too.
            int wrong = 0;
            for (int y = 0; y < 360; ++y)
                for (int x = 0; x < 640; ++x)
                    wrong +=
                        (shown[static_cast<size_t>(y) * 640 + x] << 8) != (expected.at(x, y) & 0xffffff00u);
            ASSERT_EQ(wrong, 0);
        }
        EXPECT_GT(onWindow.partialFrames(), 3);
        EXPECT_GT(onWindow.spriteBytes(), 640u * 360 * 4);  // the floor is kept
    }
    SDL_DestroyRenderer(target);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
