/*
 * Checks how two successive draw lists are compared to find the boxes of the output that must be
 * drawn again. Quad and List build small scenes on a 1280 x 720 output, Extents pairs each command
 * with its box cut to that output, and the local Find passes lists and extents to
 * FrameDamage::Find. A true result comes with the boxes in dirty, which is empty when nothing
 * changed.
 */
#include "engine/sdl/FrameDamage.h"

#include <gtest/gtest.h>

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::FrameDamage;
using Box = engine::FrameDamage::Box;

// cx and cy are the centre: Quad(100, 100, 20, 20) covers 90 to 110 both ways.
DrawCommand Quad(float cx, float cy, float w, float h, DrawCommand::Type type = DrawCommand::Type::Fill) {
    DrawCommand c;
    c.type = type;
    c.cx = cx, c.cy = cy, c.w = w, c.h = h;
    return c;
}

DrawList List(std::vector<DrawCommand> commands) {
    DrawList list;
    list.outputWidth = 1280;
    list.outputHeight = 720;
    list.commands = std::move(commands);
    return list;
}

// Extents keep the order of the commands, so sensitive is an index into both; -1 marks none.
std::vector<FrameDamage::Extent> Extents(const DrawList& list, int sensitive = -1) {
    std::vector<FrameDamage::Extent> extents;
    for (const DrawCommand& c : list.commands)
        extents.push_back({FrameDamage::CommandBox(c).Intersection({0, 0, 1280, 720}), false});
    if (sensitive >= 0)
        extents[static_cast<size_t>(sensitive)].clipSensitive = true;
    return extents;
}

// Runs Find on two lists; false when it asks for a whole frame.
bool Find(const DrawList& before, const DrawList& after, std::vector<Box>* dirty, int sensitive = -1) {
    // Only the later list gets the clip-sensitive mark.
    return FrameDamage::Find(before, Extents(before), after, Extents(after, sensitive), dirty);
}

TEST(FrameDamageTest, AMovedQuadDirtiesWhereItWasAndWhereItIs) {
    DrawList before = List({Quad(640, 360, 1280, 720), Quad(100, 100, 20, 20), Quad(900, 500, 10, 10)});
    DrawList after = before;
    after.commands[1].cx = 110;
    std::vector<Box> dirty;
    ASSERT_TRUE(Find(before, after, &dirty));
    ASSERT_EQ(dirty.size(), 1u);  // the two boxes overlap: merged
    EXPECT_TRUE(dirty[0].Contains(FrameDamage::CommandBox(before.commands[1])));
    EXPECT_TRUE(dirty[0].Contains(FrameDamage::CommandBox(after.commands[1])));
    // The boxes span x 90 to 110 and 100 to 120, so their union is 30 x 20 = 600. The bound of
    // 1200 leaves room for a margin but fails if an unmoved quad is taken in.
    EXPECT_LT(dirty[0].area(), 40 * 30);
    // dirty still holds the box of the first call, so this also shows that old results are
    // cleared.
    ASSERT_TRUE(Find(before, before, &dirty));
    EXPECT_TRUE(dirty.empty());
}

TEST(FrameDamageTest, AQuadThatAppearsDirtiesOnlyItsBox) {
    DrawList before = List({Quad(640, 360, 1280, 720), Quad(900, 500, 10, 10)});
    // The new quad goes in the middle and pushes the last one from index 1 to 2. Comparing by
    // index alone would report that unchanged quad as well.
    DrawList after = List({Quad(640, 360, 1280, 720), Quad(300, 300, 40, 40), Quad(900, 500, 10, 10)});
    std::vector<Box> dirty;
    ASSERT_TRUE(Find(before, after, &dirty));
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_EQ(dirty[0], FrameDamage::CommandBox(after.commands[1]));
    ASSERT_TRUE(Find(after, before, &dirty));  // and one that goes
    EXPECT_EQ(dirty[0], FrameDamage::CommandBox(after.commands[1]));
}

TEST(FrameDamageTest, WholeFramesForClipsSizesAndLargeChanges) {
    DrawList before = List({Quad(640, 360, 1280, 720, DrawCommand::Type::Clip), Quad(100, 100, 20, 20)});
    std::vector<Box> dirty;
    DrawList clipMoved = before;
    clipMoved.commands[0].w = 600;
    EXPECT_FALSE(Find(before, clipMoved, &dirty));
    DrawList resized = before;
    resized.outputWidth = 1000;
    EXPECT_FALSE(Find(before, resized, &dirty));
    DrawList large = before;
    large.commands[1].cx = 640;
    large.commands[1].cy = 360;
    large.commands[1].w = 1000;
    large.commands[1].h = 600;
    // The new quad covers 600000 of the 921600 pixels, about 65 percent.
    EXPECT_FALSE(Find(before, large, &dirty));
}

// The first quad ends at x 550 and the second starts at 545, so the changed rect reaches into the
// first. An ordinary command does not widen the rect, while a clip-sensitive one makes it grow to
// hold the whole command.
TEST(FrameDamageTest, AClipSensitiveCommandReachedByARectIsRedrawnWhole) {
    DrawList before = List({Quad(400, 400, 300, 200), Quad(560, 400, 30, 30)});
    DrawList after = before;
    after.commands[1].cy = 410;
    std::vector<Box> dirty;
    ASSERT_TRUE(Find(before, after, &dirty));
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_FALSE(dirty[0].Contains(FrameDamage::CommandBox(before.commands[0])));
    ASSERT_TRUE(Find(before, after, &dirty, /*sensitive=*/0));
    ASSERT_EQ(dirty.size(), 1u);
    EXPECT_TRUE(dirty[0].Contains(FrameDamage::CommandBox(before.commands[0])));
}

TEST(FrameDamageTest, ATurnedQuadsBoxHoldsItsCorners) {
    DrawCommand c = Quad(100, 100, 100, 20);
    c.angle = 45;
    Box box = FrameDamage::CommandBox(c);
    // Corners at 100 +- (50 + 10) / sqrt 2 = +- 42.4.
    EXPECT_LE(box.x0, 57);
    EXPECT_GE(box.x1, 143);
    // The exact width is about 84.9, which leaves some 5 pixels of margin on each side.
    EXPECT_LT(box.x1 - box.x0, 95);
    DrawCommand text = Quad(100, 100, 40, 10, DrawCommand::Type::Text);
    // The quad alone ends at y 105, but a picture 30 high about the same centre ends at 115.
    EXPECT_GE(FrameDamage::CommandBox(text, 60, 30).y1, 115);  // the picture passes the quad
}

}  // namespace
