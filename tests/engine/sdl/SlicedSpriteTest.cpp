// A panel kept cut to its corners and strips draws exactly as the whole picture: upright at its own
// size (piece by piece), tinted and faded, lit, mirrored, turned, half turned, filled in part, and in
// frames redrawn only where they changed, against a renderer that keeps every picture whole.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Picture;

// A rounded, soft-edged panel with a middle that repeats across and down, and corners and rims in
// which every pixel differs from its neighbours.
Picture Panel(int w, int h) {
    Picture p(w, h);
    const int rim = std::max(4, std::min(w, h) / 6);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int ex = std::min(x, w - 1 - x), ey = std::min(y, h - 1 - y);
            if (ex >= rim && ey >= rim) {
                p.set(x, y, 0x3050A0E0u);
                continue;
            }
            float d = std::hypot(static_cast<float>(std::max(0, rim - ex)),
                                 static_cast<float>(std::max(0, rim - ey)));
            int alpha = std::clamp(static_cast<int>((rim - d) * 60), 0, 255);
            // Along a straight rim the pixels change across it only.
            int kx = ex >= rim ? rim : x, ky = ey >= rim ? rim : y;
            uint32_t rgb =
                ((kx * 7 + ky * 3) & 0xff) << 24 | ((kx * 13) & 0xff) << 16 | ((ky * 11) & 0xff) << 8;
            p.set(x, y, rgb | static_cast<uint32_t>(alpha));
        }
    }
    return p;
}

// Every pixel differs from its neighbours: nothing to cut.
Picture Felt(int w, int h) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y,
                  static_cast<uint32_t>(((x * 7 + y * 3) & 0xff) << 24 | ((x * 5) & 0xff) << 16 | 0xffu));
    return p;
}

class SlicedSpriteTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto& sprites = engine::SpriteRegistry::Get();
        sprites.RegisterRaster("test_panel", [](int, int w, int h) { return Panel(w, h); });
        sprites.RegisterRaster("test_felt", [](int, int w, int h) { return Felt(w, h); });
        canvas = engine::Canvas::CreateRoot("Canvas");
    }
    Image* Add(engine::Vec2 at, engine::Vec2 size, Color color, const char* kind) {
        GameObject* g = GameObject::Create("Thing", canvas);
        g->transform().localPosition = at;
        g->transform().SetSize(size);
        auto* image = g->AddComponent<Image>();
        image->color = color;
        image->sprite = {kind, 0, size.x, size.y};
        return image;
    }
    GameObject* canvas = nullptr;
};

TEST_F(SlicedSpriteTest, ACutPanelDrawsAsTheWholeOneInEveryWay) {
    Add({0, 0}, {1280, 720}, Color::White(), "test_felt");
    Image* board = Add({0, 0}, {1141, 689}, Color::White(), "test_panel");
    Image* faded = Add({-200, 150}, {601, 173}, Color::Rgba8(255, 220, 180, 150), "test_panel");
    Image* mirrored = Add({250, -120}, {501, 151}, Color::White(), "test_panel");
    mirrored->transform().localScale = {-1, 1, 1};
    Image* turned = Add({-300, -200}, {481, 131}, Color::White(), "test_panel");
    Image* bar = Add({300, 250}, {640, 120}, Color::White(), "test_panel");
    bar->fillMethod = Image::FillMethod::Horizontal;
    // Lit under the mouse: drawn once more, added as light.
    Image* lit = Add({-250, -20}, {421, 101}, Color::White(), "test_panel");

    for (int w : {1280, 1001}) {
        SCOPED_TRACE(w);
        const int h = w == 1280 ? 720 : 703;
        engine::OffscreenRenderer cut(w, h), whole(w, h);
        ASSERT_TRUE(cut.ok() && whole.ok());
        whole.SetSlicing(false);
        // The felt and the board would be kept merged by the one that does not cut.
        cut.SetMerging(false);
        whole.SetMerging(false);
        Picture a, b;
        for (int f = 0; f < 12; ++f) {
            SCOPED_TRACE(f);
            faded->transform().localPosition = {-200 + 23.5f * f, 150 - 7.25f * f};
            turned->transform().localEulerAngles = {0, 0, f % 4 == 0 ? 180.0f : 9.0f * f};
            bar->fillAmount = 0.2f + 0.06f * static_cast<float>(f);
            lit->lighten = f >= 2 && f < 5 ? 0.15f * static_cast<float>(f - 1) : 0.0f;
            board->gameObject()->SetActive(f < 8);
            Step();
            cut.Draw(false);
            whole.Draw(false);
            cut.ReadPixels(&a);
            whole.ReadPixels(&b);
            ASSERT_TRUE(a.pixels() == b.pixels());
        }
        EXPECT_GT(cut.partialFrames(), 4);
        // The board alone is 2 to 3 MB whole, and a small fraction of that cut.
        EXPECT_GT(whole.spriteBytes(), cut.spriteBytes() + (1u << 20));
    }
}

}  // namespace
