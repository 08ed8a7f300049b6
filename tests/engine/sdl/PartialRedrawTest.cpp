// Frames drawn only where they changed must equal frames drawn whole, pixel for pixel: a scene of
// moving, turning, fading, filling and clipped things is drawn frame after frame by two offscreen
// renderers, one redrawing the changed rects only and one redrawing everything. With draft turns,
// frames in motion may differ, and the first frame at rest must not.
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
        // A disc whose colours change slowly, so that a draft differs little from the exact turn.
        sprites.RegisterRaster("test_smooth_disc", [](int, int w, int h) {
            Picture p = Pattern(w, h, true);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    p.set(x, y,
                          static_cast<uint32_t>(x * 255 / w) << 24 |
                              static_cast<uint32_t>(y * 255 / h) << 16 | 0x8000u | (p.at(x, y) & 0xff));
            return p;
        });
        // A plain panel, kept as its corners and strips: one colour inside a soft rim.
        sprites.RegisterRaster("test_plain_panel", [](int, int w, int h) {
            Picture p(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int edge = std::min({x, y, w - 1 - x, h - 1 - y});
                    p.set(x, y, edge < 4 ? 0x80604050u : 0x304860ffu);
                }
            return p;
        });
        // A panel: opaque but for its cut corners and a soft rim.
        sprites.RegisterRaster("test_panel", [](int, int w, int h) {
            Picture p = Pattern(w, h, false);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int edge = std::min({x, y, w - 1 - x, h - 1 - y});
                    int corner = std::min(x, w - 1 - x) + std::min(y, h - 1 - y);
                    if (corner < 12)
                        p.set(x, y, 0);
                    else if (edge < 3)
                        p.set(x, y, (p.at(x, y) & 0xffffff00u) | 120u);
                }
            return p;
        });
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
    // With drafts, the partial renderer turns pictures in motion as drafts, and only the frames
    // `exact` tells are compared.
    int FirstDifference(int w, int h, int frames, const std::function<void(int)>& change, bool drafts = false,
                        const std::function<bool(int)>& exact = nullptr) {
        engine::OffscreenRenderer part(w, h), whole(w, h);
        EXPECT_TRUE(part.ok() && whole.ok());
        whole.SetPartialRedraws(false);
        part.SetDraftTurns(drafts);
        Picture a, b;
        for (int f = 0; f < frames; ++f) {
            change(f);
            Step();
            part.Draw(false);
            whole.Draw(false);
            part.ReadPixels(&a);
            whole.ReadPixels(&b);
            if ((!exact || exact(f)) && a.pixels() != b.pixels())
                return f;
            differed += a.pixels() != b.pixels();
        }
        partFrames = part.partialFrames();
        return -1;
    }

    GameObject* canvas = nullptr;
    int partFrames = 0;
    int differed = 0;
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

TEST_F(PartialRedrawTest, ThingsMovingOverAnOpaquePanelMatchAFullRedraw) {
    // Under the panel's opaque part nothing is drawn, and a turning disc's rects are its circle's:
    // the pictures still match.
    Add(canvas, {0, 0}, {1280, 720}, Color::White(), "test_felt");
    Add(canvas, {0, 0}, {1280, 720}, Color::Rgba8(0, 0, 0, 150));
    Add(canvas, {0, 0}, {900, 600}, Color::White(), "test_panel");
    Image* wheel = Add(canvas, {-150, 0}, {400, 400}, Color::White(), "test_disc");
    // A card crossing the panel's rim, and one tinted and turning on it.
    Image* card = Add(canvas, {-470, 100}, {88, 132}, Color::White(), "test_disc");
    Add(canvas, {250, 0}, {300, 400}, Color::White(), "test_plain_panel");
    Image* tinted = Add(canvas, {250, 0}, {88, 132}, Color::Rgba8(200, 255, 180, 230), "test_felt");
    auto change = [&](int f) {
        wheel->transform().localEulerAngles = {0, 0, -11.3f * static_cast<float>(f)};
        card->transform().localPosition = {-470 + 9.0f * f, 100 - 31.0f * f};
        tinted->transform().localEulerAngles = {0, 0, 17.0f * static_cast<float>(f)};
    };
    EXPECT_EQ(FirstDifference(1280, 720, 24, change), -1);
    EXPECT_GT(partFrames, 20);
    EXPECT_EQ(FirstDifference(1000, 703, 24, change), -1);
}

TEST_F(PartialRedrawTest, DraftsInMotionAreDrawnExactlyOnceAtRest) {
    Add(canvas, {0, 0}, {1280, 720}, Color::White(), "test_felt");
    Add(canvas, {0, 0}, {900, 600}, Color::White(), "test_panel");
    Image* wheel = Add(canvas, {-150, 0}, {400, 400}, Color::White(), "test_disc");
    Image* card = Add(canvas, {-470, 100}, {88, 132}, Color::Rgba8(255, 230, 200), "test_disc");
    engine::Text* label = Label({200, 200}, "3000");
    // Turning and flying for 10 frames, then at rest for 3; again from frame 13, resting from 20.
    auto moving = [](int f) { return f < 10 || (f >= 13 && f < 20); };
    auto change = [&](int f) {
        if (!moving(f))
            return;
        wheel->transform().localEulerAngles = {0, 0, -13.7f * static_cast<float>(f)};
        card->transform().localPosition = {-470 + 23.0f * f, 100 - 9.0f * f};
        card->transform().localEulerAngles = {0, 0, 19.0f * static_cast<float>(f)};
        label->transform().localEulerAngles = {0, 0, 7.0f * static_cast<float>(f)};
    };
    EXPECT_EQ(FirstDifference(1280, 720, 24, change, true, [&](int f) { return !moving(f); }), -1);
    // The drafts were drafts: frames in motion differed from the exact turn.
    EXPECT_GT(differed, 10);
}

TEST_F(PartialRedrawTest, DraftsInMotionLookLikeTheExactTurn) {
    // A draft is laid over what the frame shows under it, or straight over the picture under it,
    // within the clip: a disc turning on a panel, a label turning on it, a disc half hidden by a
    // window's edge, and a disc turning on a panel kept cut.
    Add(canvas, {0, 0}, {1280, 720}, Color::White(), "test_felt");
    Add(canvas, {0, 0}, {900, 600}, Color::White(), "test_panel");
    Image* wheel = Add(canvas, {-150, 0}, {400, 400}, Color::White(), "test_smooth_disc");
    engine::Text* label = Label({-150, 0}, "3000");
    Image* window = Add(canvas, {300, 0}, {200, 300}, Color::Rgba8(0, 0, 0, 0));
    window->gameObject()->AddComponent<engine::RectMask>();
    Image* hidden = Add(window->gameObject(), {100, 0}, {240, 240}, Color::White(), "test_smooth_disc");
    // And one on a panel kept cut to its corners and strips.
    Add(canvas, {-470, 250}, {300, 200}, Color::White(), "test_plain_panel");
    Image* small = Add(canvas, {-470, 250}, {150, 150}, Color::White(), "test_smooth_disc");
    engine::OffscreenRenderer draft(1280, 720), exact(1280, 720);
    ASSERT_TRUE(draft.ok() && exact.ok());
    draft.SetDraftTurns(true);
    exact.SetPartialRedraws(false);
    Picture a, b;
    int inMotion = 0;
    for (int f = 0; f < 8; ++f) {
        wheel->transform().localEulerAngles = {0, 0, -13.7f * static_cast<float>(f)};
        label->transform().localEulerAngles = {0, 0, -13.7f * static_cast<float>(f)};
        hidden->transform().localEulerAngles = {0, 0, 21.0f * static_cast<float>(f)};
        small->transform().localEulerAngles = {0, 0, 9.0f * static_cast<float>(f)};
        Step();
        draft.Draw(false);
        exact.Draw(false);
        draft.ReadPixels(&a);
        exact.ReadPixels(&b);
        // Nearest pixels in place of blended ones differ a little, and much only at the label's
        // edges; a draft misplaced, laid over the wrong pixels or past its clip differs in thousands.
        int far = 0;
        for (size_t i = 0; i < a.pixels().size(); ++i) {
            const uint32_t p = a.pixels()[i], q = b.pixels()[i];
            for (int shift : {8, 16, 24})
                if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) >
                    40) {
                    ++far;
                    break;
                }
        }
        EXPECT_LT(far, 1500) << "frame " << f;
        inMotion += f > 0 && a.pixels() != b.pixels();
    }
    EXPECT_EQ(inMotion, 7);  // drawn as drafts
}

}  // namespace
