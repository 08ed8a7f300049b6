// The table drawn frame after frame with partial redraws equals the table drawn whole: the deal,
// the bots' turns with their flying cards, the turning ring and the counts, pixel for pixel.
#include <gtest/gtest.h>

#include "art/ArtLibrary.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/OffscreenRenderer.h"
#include "game/scenes/GameScene.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class TableRedrawTest : public testsupport::HeadlessFixture {};

TEST_F(TableRedrawTest, PartialRedrawsOfARoundEqualFullRedraws) {
    art::ArtLibrary::RegisterAll();
    GameScene::Register();
    UserPrefs::Coins(10000);
    Dealer::noOfPlayer = 3;
    BoardManager::betCoins = 1000;
    engine::SceneManager::LoadScene(GameScene::kName);
    Step(2);
    engine::OffscreenRenderer part(1280, 720), whole(1280, 720);
    ASSERT_TRUE(part.ok() && whole.ok()) << part.error();
    whole.SetPartialRedraws(false);
    engine::Picture a, b;
    // Twelve seconds: the deal, and the first turns while the human's seat waits.
    for (int frame = 0; frame < 15 * 12; ++frame) {
        Step();
        part.Draw(false);
        whole.Draw(false);
        part.ReadPixels(&a);
        whole.ReadPixels(&b);
        ASSERT_TRUE(a.pixels() == b.pixels()) << "frame " << frame;
    }
    EXPECT_GT(part.partialFrames(), 15 * 6);
}

}  // namespace
