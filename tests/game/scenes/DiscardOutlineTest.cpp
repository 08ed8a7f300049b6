// The empty discard pile shows where to throw: an outline of a card on the table, drawn while the
// pile has no card and gone while one lies there.
#include <gtest/gtest.h>

#include "art/ArtLibrary.h"
#include "art/EffectPainter.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/Waste.h"
#include "tests/support/DrawListProbe.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using testsupport::DrawListProbe;

class DiscardOutlineTest : public testsupport::HeadlessFixture {
  protected:
    // Outlines drawn over the discard pile's place.
    int OutlinesOnThePile() {
        const DrawListProbe::Rect pile = DrawListProbe::ScreenRect(Waste::instance->wastePileTransform.get());
        int count = 0;
        for (const engine::DrawCommand& c : DrawListProbe::Build().commands)
            if (c.type == engine::DrawCommand::Type::Sprite && c.kind == "ring" &&
                c.index == art::EffectPainter::kRingCardSlot && pile.Contains(DrawListProbe::RectOf(c), 12))
                ++count;
        return count;
    }
};

TEST_F(DiscardOutlineTest, TheEmptyPileShowsAnOutlineThatACardCovers) {
    art::ArtLibrary::RegisterAll();
    GameScene::Register();
    UserPrefs::Coins(10000);
    Dealer::noOfPlayer = 2;
    BoardManager::betCoins = 100;
    engine::SceneManager::LoadScene(GameScene::kName);
    Step(2);
    ASSERT_TRUE(Waste::instance);
    EXPECT_EQ(OutlinesOnThePile(), 1);

    Waste::instance->addCard(CardValue(2, 9));
    Waste::instance->addCard(CardValue(3, 4));
    Step();
    EXPECT_EQ(OutlinesOnThePile(), 0);
    Waste::instance->drawCard();
    Step();
    EXPECT_EQ(OutlinesOnThePile(), 0) << "one card still lies there";
    Waste::instance->drawCard();
    Step();
    EXPECT_EQ(OutlinesOnThePile(), 1);
}

}  // namespace
