// A picture the game lets go (LoadedSprites::Remove) takes the renderer's textures of it along at
// once, instead of leaving them in the texture cache until they age out.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/media/LoadedSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class LoadedTextureTest : public testsupport::HeadlessFixture {};

TEST_F(LoadedTextureTest, ARemovedPictureTakesItsTexturesAlong) {
    engine::GameObject* canvas = engine::Canvas::CreateRoot("Canvas");
    engine::Sprite kept = engine::LoadedSprites::Add(engine::Picture(32, 32, 0x3366ccffu), "kept");
    engine::Sprite gone = engine::LoadedSprites::Add(engine::Picture(32, 32, 0xcc6633ffu), "gone");
    for (const engine::Sprite& sprite : {kept, gone}) {
        engine::GameObject* g = engine::GameObject::Create("Icon", canvas);
        g->transform().SetSize({100, 100});
        g->AddComponent<engine::Image>()->sprite = sprite;
    }
    engine::OffscreenRenderer renderer(320, 180);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    ASSERT_TRUE(renderer.Draw(true));
    const size_t drawn = renderer.spriteTextures();
    ASSERT_GE(drawn, 2u);

    engine::LoadedSprites::Remove(gone);
    EXPECT_EQ(renderer.spriteTextures(), drawn - 1);
    EXPECT_EQ(engine::LoadedSprites::Find(gone), nullptr);
    EXPECT_NE(engine::LoadedSprites::Find(kept), nullptr);
}

}  // namespace
