// Under the mouse, what can be used now shows it: a hand card that can be thrown or laid, a pile
// that can be drawn from, a play button that a click would press. What cannot, shows nothing, and
// a finger never lights anything.
#include <gtest/gtest.h>

#include "art/ArtLibrary.h"
#include "art/EffectPainter.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/table/Card.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"
#include "tests/game/player/SeatFixture.h"
#include "tests/support/DrawListProbe.h"

namespace {

using testsupport::DrawListProbe;

class HoverTest : public SeatFixture {
  protected:
    static Deal BotFirstDeal() {
        Deal d;
        d.human = {S(2), H(9), C(12), D(7), S(13)};
        d.bot = {C(10), D(10), H(10), D(12), H(3)};
        d.stockTop = {H(1), D(2), H(4), D(4), C(6), C(7)};
        d.humanFirst = false;
        return d;
    }
    // The mouse moved there with no button down, and the look given time to ease in.
    void MouseTo(engine::Vec2 at) {
        engine::EventSystem::QueuePointerHover(at);
        Step(4);
    }
    // A point of the felt where nothing can be used (canvas units, y up).
    static engine::Vec2 Felt() { return {380, 260}; }

    // The card outlines drawn now round this object's picture.
    static int GlowsRound(engine::GameObject* object, const engine::DrawList& list) {
        const DrawListProbe::Rect r = DrawListProbe::ScreenRect(object);
        int count = 0;
        for (const engine::DrawCommand& c : list.commands) {
            if (c.type != engine::DrawCommand::Type::Sprite || c.kind != "ring" ||
                c.index != art::EffectPainter::kRingCardGlow || (c.color & 0xffu) == 0)
                continue;
            const DrawListProbe::Rect g = DrawListProbe::RectOf(c);
            if (g.Contains(r) && g.width() < r.width() + 40)
                ++count;
        }
        return count;
    }
    static int Glows(const engine::DrawList& list) {
        int count = 0;
        for (const engine::DrawCommand& c : list.commands)
            count += c.type == engine::DrawCommand::Type::Sprite && c.kind == "ring" &&
                     c.index == art::EffectPainter::kRingCardGlow && (c.color & 0xffu) != 0;
        return count;
    }
    // The lights added over this object's picture.
    static int LightsOver(engine::GameObject* object, const engine::DrawList& list) {
        const DrawListProbe::Rect r = DrawListProbe::ScreenRect(object);
        int count = 0;
        for (const engine::DrawCommand& c : list.commands)
            count += c.additive && r.Contains(DrawListProbe::RectOf(c));
        return count;
    }
    engine::GameObject* CardImage(CardValue v) const {
        return Hand(v)->GetComponent<Card>()->cardImage->gameObject();
    }
};

TEST_F(HoverTest, OnlyWhatCanBeUsedNowGlowsUnderTheMouse) {
    Start(BotFirstDeal());
    bot().script = {ScriptedBot::Play::Hold};
    ASSERT_TRUE(StepUntil([this] { return bot().inTurn; }));
    Settle();
    struct Row {
        const char* phase;
        bool card, stock, discard;
    };
    auto check = [&](const Row& row) {
        SCOPED_TRACE(row.phase);
        const std::pair<const char*, engine::GameObject*> targets[] = {
            {"a hand card", CardImage(H(9))},
            {"the stock", Stock::instance->stock.get()},
            {"the discard pile", Waste::instance->wastePileTransform.get()}};
        const bool lit[] = {row.card, row.stock, row.discard};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(targets[i].first);
            MouseTo(CentreOf(targets[i].second));
            engine::DrawList list = DrawListProbe::Build();
            EXPECT_EQ(GlowsRound(targets[i].second, list), lit[i] ? 1 : 0);
            EXPECT_EQ(Glows(list), lit[i] ? 1 : 0) << "nothing else glows";
            MouseTo(Felt());
            EXPECT_EQ(Glows(DrawListProbe::Build()), 0) << "leaving puts it out";
        }
    };
    check({"the bot's turn", false, false, false});
    ASSERT_TRUE(bot().inTurn);
    bot().release = true;
    ASSERT_TRUE(UntilHumanTurn());
    Settle();
    ASSERT_FALSE(Waste::instance->wastePileObjects.empty());
    check({"the draw", false, true, true});
    ASSERT_TRUE(Press(user().newCardButton));
    Settle();
    check({"after the draw", true, false, false});

    // The glow rides on a selected card's lifted image and leaves the neighbours where they were.
    ASSERT_TRUE(Tap(H(9)));
    Settle();
    const DrawListProbe::Rect before = DrawListProbe::ScreenRect(Hand(S(2)));
    MouseTo(CentreOf(CardImage(H(9))));
    EXPECT_EQ(GlowsRound(CardImage(H(9)), DrawListProbe::Build()), 1);
    const DrawListProbe::Rect after = DrawListProbe::ScreenRect(Hand(S(2)));
    EXPECT_EQ(before.x0, after.x0);
    EXPECT_EQ(before.y0, after.y0);
}

TEST_F(HoverTest, PlayButtonsLightOnlyWhileAClickWouldPressThem) {
    Start(BotFirstDeal());
    ASSERT_TRUE(UntilHumanTurn());
    Settle();
    engine::Button* draw = user().newCardButton.get();
    engine::GameObject* object = draw->gameObject();
    const engine::Vec2 at = CentreOf(object);
    const DrawListProbe::Rect place = DrawListProbe::ScreenRect(object);

    struct Row {
        const char* what;
        bool interactable;
        engine::EventSystem::Source source;
        int lights;
    };
    const Row rows[] = {
        {"a shown button under the mouse", true, engine::EventSystem::Source::Mouse, 1},
        {"a disabled button", false, engine::EventSystem::Source::Mouse, 0},
        {"a finger held on the button", true, engine::EventSystem::Source::Touch, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        draw->interactable = row.interactable;
        if (row.source == engine::EventSystem::Source::Mouse) {
            MouseTo(at);
        } else {
            engine::EventSystem::QueuePointerDown(at, row.source);
            Step(4);
        }
        engine::DrawList list = DrawListProbe::Build();
        if (row.lights == 0) {
            EXPECT_EQ(LightsOver(object, list), 0);
        } else {
            EXPECT_GE(LightsOver(object, list), row.lights);
        }
        // Nothing moves under the pointer.
        const DrawListProbe::Rect now = DrawListProbe::ScreenRect(object);
        EXPECT_EQ(now.x0, place.x0);
        EXPECT_EQ(now.y1, place.y1);
        if (row.source == engine::EventSystem::Source::Touch) {
            engine::EventSystem::QueuePointerMove(at + engine::Vec2{0, 2});
            engine::EventSystem::QueuePointerUp(at + engine::Vec2{0, 2});
            Step(4);
            EXPECT_EQ(LightsOver(object, DrawListProbe::Build()), 0) << "after the finger";
        }
        MouseTo(Felt());
        EXPECT_EQ(LightsOver(object, DrawListProbe::Build()), 0) << "leaving puts it out";
    }
    draw->interactable = true;
}

TEST_F(HoverTest, AButtonThatTakesAClickedOnesPlaceLightsUnderTheStillMouse) {
    Start(BotFirstDeal());
    ASSERT_TRUE(UntilHumanTurn());
    Settle();
    engine::GameObject* draw = user().newCardButton->gameObject();
    engine::GameObject* discard = user().discardCardButton->gameObject();
    const engine::Vec2 at = CentreOf(draw);
    MouseTo(at);
    engine::EventSystem::QueuePointerDown(at, engine::EventSystem::Source::Mouse);
    engine::EventSystem::QueuePointerUp(at);
    Step();  // the click is taken, and the card starts its flight
    Settle();
    Step(4);
    // The drawn card flew in, and Discard took Draw's place under the mouse, which never moved.
    ASSERT_FALSE(draw->activeInHierarchy());
    ASSERT_TRUE(discard->activeInHierarchy());
    ASSERT_EQ(CentreOf(discard).x, at.x);
    EXPECT_GE(LightsOver(discard, DrawListProbe::Build()), 1);
}

TEST_F(HoverTest, TheMouseRedrawsOnlyWhatLightsAndThePartsEqualAWholeFrame) {
    art::ArtLibrary::RegisterAll();
    Start(BotFirstDeal());
    ASSERT_TRUE(UntilHumanTurn());
    Settle();
    engine::OffscreenRenderer part(1280, 720), whole(1280, 720);
    ASSERT_TRUE(part.ok() && whole.ok()) << part.error();
    whole.SetPartialRedraws(false);
    part.Draw(true);
    whole.Draw(true);
    // Over the felt, where nothing can be used, a moving mouse adds nothing to draw: the frames
    // (the pot's ring turns) are all drawn in part.
    int drawn = 0, partial = part.partialFrames();
    for (float x = 300; x < 420; x += 20) {
        engine::EventSystem::QueuePointerHover({x, Felt().y});
        Step();
        drawn += part.Draw(false);
    }
    EXPECT_EQ(part.partialFrames() - partial, drawn);
    // Easing in and out over the stock and a play button: each frame drawn in part equals the frame
    // drawn whole, pixel for pixel.
    const engine::Vec2 stops[] = {CentreOf(Stock::instance->stock.get()),
                                  CentreOf(user().newCardButton->gameObject()), Felt()};
    const int partialBefore = part.partialFrames();
    engine::Picture a, b;
    for (engine::Vec2 at : stops) {
        engine::EventSystem::QueuePointerHover(at);
        for (int frame = 0; frame < 4; ++frame) {
            Step();
            part.Draw(false);
            whole.Draw(true);
            part.ReadPixels(&a);
            whole.ReadPixels(&b);
            ASSERT_TRUE(a.pixels() == b.pixels()) << "frame " << frame << " at " << at.x << "," << at.y;
        }
    }
    EXPECT_GT(part.partialFrames(), partialBefore);
}

}  // namespace
