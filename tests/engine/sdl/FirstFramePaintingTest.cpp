// The first frame's pictures are asked ahead before its labels are laid out, and again with the
// frame itself: each is still painted once, on the painting threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;
using engine::Picture;

std::atomic<int> painted{0}, paintedHere{0};
std::thread::id mainThread;

Picture Counted(int index, int w, int h) {
    ++painted;
    if (std::this_thread::get_id() == mainThread)
        ++paintedHere;
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y, static_cast<uint32_t>((x * 5 + y * 3 + index * 40) & 0xff) << 16 | 0xff);
    return p;
}

class FirstFramePaintingTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::SpriteRegistry::Get().RegisterRaster("test_counted", &Counted);
        mainThread = std::this_thread::get_id();
        painted = paintedHere = 0;
        canvas = engine::Canvas::CreateRoot("Canvas");
        // A screen of plates with labels on them, as a menu is.
        Add({0, 0}, {1280, 720}, 0);
        for (int i = 0; i < 4; ++i) {
            Add({-450.0f + 300 * i, 0}, {240, 90}, i + 1);
            GameObject* g = GameObject::Create("Label", canvas);
            g->transform().localPosition = {-450.0f + 300 * i, 0};
            g->transform().SetSize({220, 70});
            auto* label = g->AddComponent<engine::Text>();
            label->text = "Boot $ " + std::to_string(100 * (i + 1));
            label->fontSize = 30;
        }
    }
    void Add(engine::Vec2 at, engine::Vec2 size, int index) {
        GameObject* g = GameObject::Create("Plate", canvas);
        g->transform().localPosition = at;
        g->transform().SetSize(size);
        g->AddComponent<engine::Image>()->sprite = {"test_counted", index, size.x, size.y};
    }
    GameObject* canvas = nullptr;
};

TEST_F(FirstFramePaintingTest, EachPictureIsPaintedOnceOffTheMainThread) {
    Step();
    engine::OffscreenRenderer renderer(1280, 720);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    ASSERT_TRUE(renderer.Draw(true));
    EXPECT_EQ(painted.load(), 5);
    EXPECT_EQ(paintedHere.load(), 0);
    // The next frames have them all.
    Step();
    renderer.Draw(true);
    EXPECT_EQ(painted.load(), 5);
}

}  // namespace
