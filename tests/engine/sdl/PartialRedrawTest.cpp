// Frames drawn only where they changed must equal frames drawn whole, pixel for pixel: a scene of
// moving, turning, fading, filling and clipped things is drawn frame after frame by two offscreen
// renderers, one redrawing the changed rects only and one redrawing everything.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Picture;

// A picture whose every pixel differs from its neighbours, with soft transparent edges: any pixel
// sampled from the wrong place, or blended twice, shows.
Picture Pattern(int w, int h, bool round) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy) * 2;
            int alpha = round ? std::clamp(static_cast<int>((1 - r) * 600), 0, 255) : 255;
            uint32_t rgb = ((x * 7 + y * 3) & 0xff) << 24 | ((x * 13) & 0xff) << 16 | ((y * 11) & 0xff) << 8;
            p.set(x, y, rgb | static_cast<uint32_t>(alpha));
        }
    return p;
}

class PartialRedrawTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto& sprites = engine::SpriteRegistry::Get();
        sprites.RegisterRaster("test_felt", [](int, int w, int h) { return Pattern(w, h, false); });
        sprites.RegisterRaster("test_disc", [](int, int w, int h) { return Pattern(w, h, true); });
        canvas = engine::Canvas::CreateRoot("Canvas");
    }
    Image* Add(GameObject* parent, engine::Vec2 at, engine::Vec2 size, Color color,
               const char* kind = nullptr) {
        GameObject* g = GameObject::Create("Thing", parent);
        g->transform().localPosition = at;
        g->transform().SetSize(size);
        auto* image = g->AddComponent<Image>();
        image->color = color;
        if (kind)
            image->sprite = {kind, 0, size.x, size.y};
        return image;
    }
    engine::Text* Label(engine::Vec2 at, const std::string& text) {
        GameObject* g = GameObject::Create("Label", canvas);
        g->transform().localPosition = at;
        g->transform().SetSize({300, 60});
        auto* label = g->AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = 36;
        return label;
    }

    // Draws `frames` frames both ways at w x h, calling change before each; returns the first
    // frame whose pictures differ (-1: none) and counts the frames drawn in part.
    int FirstDifference(int w, int h, int frames, const std::function<void(int)>& change) {
        engine::OffscreenRenderer part(w, h), whole(w, h);
        EXPECT_TRUE(part.ok() && whole.ok());
        whole.SetPartialRedraws(false);
        Picture a, b;
        for (int f = 0; f < frames; ++f) {
            change(f);
            Step();
            part.Draw(false);
            whole.Draw(false);
            part.ReadPixels(&a);
            whole.ReadPixels(&b);
            if (a.pixels() != b.pixels())
                return f;
        }
        partFrames = part.partialFrames();
        return -1;
    }

    GameObject* canvas = nullptr;
    int partFrames = 0;
};

TEST_F(PartialRedrawTest, MovingTurningFillingAndClippedThingsMatchAFullRedraw) {
    Add(canvas, {0, 0}, {1280, 720}, Color::White(), "test_felt");
    Image* ring = Add(canvas, {-300, 100}, {112, 112}, Color::White(), "test_disc");
    Image* card = Add(canvas, {-600, -300}, {88, 132}, Color::Rgba8(255, 230, 200), "test_disc");
    Image* tilted = Add(canvas, {0, 0}, {300, 40}, Color::Rgba8(40, 90, 200, 140));
    tilted->transform().localEulerAngles = {0, 0, 30};
    Image* bar = Add(canvas, {300, 250}, {240, 30}, Color::White(), "test_felt");
    bar->fillMethod = Image::FillMethod::Horizontal;
    Image* dial = Add(canvas, {450, -150}, {90, 90}, Color::Rgba8(250, 200, 40, 220), "test_disc");
    dial->fillMethod = Image::FillMethod::Radial360;
    Image* window = Add(canvas, {-100, -200}, {200, 120}, Color::Rgba8(0, 0, 0, 0));
    window->gameObject()->AddComponent<engine::RectMask>();
    Image* inside = Add(window->gameObject(), {0, 0}, {120, 120}, Color::White(), "test_disc");
    GameObject* faded = GameObject::Create("Faded", canvas);
    faded->transform().SetSize({1280, 720});
    auto* group = faded->AddComponent<engine::CanvasGroup>();
    Add(faded, {200, -250}, {150, 60}, Color::Rgba8(255, 0, 0), "test_felt");
    engine::Text* count = Label({-350, 280}, "0");

    auto change = [&](int f) {
        ring->transform().localEulerAngles = {0, 0, -7.3f * static_cast<float>(f)};
        // The card crosses the tilted bar, the ring and the clipped window on its way.
        card->transform().localPosition = {-600 + 37.5f * f, -300 + 17.25f * f};
        card->transform().localEulerAngles = {0, 0, f % 3 == 0 ? 0.0f : 12.0f * f};
        bar->fillAmount = 0.1f + 0.02f * static_cast<float>(f);
        dial->fillAmount = 0.03f * static_cast<float>(f);
        inside->transform().localPosition = {-120 + 11.0f * f, 20 - 3.0f * f};
        group->alpha = f < 10 ? 1.0f : 0.5f + 0.02f * static_cast<float>(f % 10);
        count->text = std::to_string(f * 37);
    };
    EXPECT_EQ(FirstDifference(1280, 720, 36, change), -1);
    EXPECT_GT(partFrames, 20);
    // An output that scales the canvas by a fraction puts everything between whole pixels.
    EXPECT_EQ(FirstDifference(1000, 703, 36, change), -1);
    EXPECT_GT(partFrames, 20);
}

TEST_F(PartialRedrawTest, ThingsThatComeAndGoMatchAFullRedraw) {
    Add(canvas, {0, 0}, {1280, 720}, Color::White(), "test_felt");
    std::vector<Image*> cards;
    for (int i = 0; i < 6; ++i) {
        cards.push_back(Add(canvas, {-400 + 150.0f * i, 0}, {88, 132}, Color::White(), "test_disc"));
        cards.back()->transform().localEulerAngles = {0, 0, 5.0f * i};
    }
    auto change = [&](int f) {
        // One card after another is hidden and shown again; a label appears and goes.
        cards[static_cast<size_t>(f % 6)]->gameObject()->SetActive((f / 6) % 2 == 1);
        if (f == 4)
            Label({0, 250}, "Tonk!");
    };
    EXPECT_EQ(FirstDifference(1280, 720, 24, change), -1);
    EXPECT_GT(partFrames, 10);
}

}  // namespace
