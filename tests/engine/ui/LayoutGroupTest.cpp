#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using uitest::Box;

namespace {

class LayoutGroupTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = Canvas::CreateRoot("Canvas");
        row = Box("Row", canvas, {400, 100}, {0, 0}, false);
    }
    // World x of each child's centre (all children have centre pivots).
    std::vector<float> CentresX() {
        std::vector<float> out;
        for (GameObject* c : row->children())
            out.push_back(c->transform().position().x);
        return out;
    }
    GameObject* canvas = nullptr;
    GameObject* row = nullptr;
};

TEST_F(LayoutGroupTest, CanvasRootIsReferenceSizedAtBottomLeft) {
    EXPECT_EQ(canvas->transform().size(), (Vec2{1280, 720}));
    EXPECT_EQ(canvas->transform().pivot, (Vec2{0, 0}));
    // The row sits at the canvas centre: 640 +- 200.
    EXPECT_FLOAT_EQ(row->transform().position().x, 640);
}

TEST_F(LayoutGroupTest, HorizontalRowWithSpacingAlignmentAndIgnoredChildren) {
    struct Case {
        Text::Alignment alignment;
        bool reverse;
        std::vector<float> expected;  // world centre x of children a, ignored, b, c
    };
    // Row rect spans x 440..840; padding left 10, right 20: inner 450..820. Children 50, 60, 70 wide,
    // spacing 5: the row is 190 wide. The ignored child keeps its own place at 640 + 359.
    const std::vector<Case> cases = {
        {Text::Alignment::MiddleLeft, false, {475, 999, 535, 605}},
        {Text::Alignment::MiddleCenter, false, {565, 999, 625, 695}},
        {Text::Alignment::MiddleRight, false, {655, 999, 715, 785}},
        {Text::Alignment::MiddleLeft, true, {615, 999, 555, 485}},
    };
    for (const Case& c : cases) {
        row = Box("Row", canvas, {400, 100}, {0, 0}, false);
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 5;
        group->paddingLeft = 10;
        group->paddingRight = 20;
        group->childAlignment = c.alignment;
        group->reverseArrangement = c.reverse;
        Box("a", row, {50, 40});
        GameObject* ignored = Box("ignored", row, {500, 40}, {359, 0});
        ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
        Box("b", row, {60, 40});
        Box("c", row, {70, 40});
        GameObject* hidden = Box("hidden", row, {80, 40}, {1, 2});
        hidden->SetActive(false);
        Step();
        std::vector<float> xs = CentresX();
        xs.pop_back();
        EXPECT_EQ(xs, c.expected) << "alignment " << static_cast<int>(c.alignment) << " reverse "
                                  << c.reverse;
        EXPECT_EQ(hidden->transform().localPosition, (Vec3{1, 2, 0})) << "an inactive child is not placed";
        EXPECT_FALSE(group->dirty());
        Destroy(row);
        Step();
    }
}

TEST_F(LayoutGroupTest, PreferredSizeSetsTheCellAndVerticalAlignmentPlacesY) {
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childAlignment = Text::Alignment::UpperLeft;
    group->paddingTop = 10;
    GameObject* a = Box("a", row, {100, 40});
    a->AddComponent<LayoutElement>()->preferredWidth = 30;  // overlapping cards: a 30-wide cell
    GameObject* b = Box("b", row, {100, 40});
    LayoutGroup::ForceRebuildLayoutImmediate(canvas);
    // The cell of a spans 440..470, its centre at 455; b's cell starts at 470 and is 100 wide.
    EXPECT_FLOAT_EQ(a->transform().position().x, 455);
    EXPECT_FLOAT_EQ(b->transform().position().x, 520);
    // Row rect spans y 310..410; upper alignment with top padding: tops at 400, centres at 380.
    EXPECT_FLOAT_EQ(a->transform().position().y, 380);
}

TEST_F(LayoutGroupTest, VerticalColumnRunsTopToBottom) {
    row->transform().sizeDelta = {100, 400};  // spans y 160..560
    auto* group = row->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childAlignment = Text::Alignment::UpperCenter;
    GameObject* a = Box("a", row, {50, 100});
    GameObject* b = Box("b", row, {50, 50});
    b->transform().pivot = {0, 0};  // the child's own pivot does not move its cell
    Step();
    EXPECT_FLOAT_EQ(a->transform().position().y, 510);
    EXPECT_FLOAT_EQ(b->transform().position().y, 400);
    EXPECT_FLOAT_EQ(b->transform().position().x, 615);
}

TEST_F(LayoutGroupTest, ChildChangesMarkTheGroupDirtyAndOnlyThenRelayout) {
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    GameObject* a = Box("a", row, {50, 40});
    GameObject* b = Box("b", row, {50, 40});
    Step();
    EXPECT_FLOAT_EQ(b->transform().position().x, 665);

    // A child moved by code (an animation) stays where it was put while nothing else changes.
    b->transform().localPosition = {0, 77, 0};
    Step(2);
    EXPECT_FLOAT_EQ(b->transform().localPosition.y, 77);

    // Reordering, deactivating, adding and resizing each relayout on the next frame.
    b->SetAsFirstSibling();
    Step();
    EXPECT_FLOAT_EQ(b->transform().position().x, 615);
    EXPECT_FLOAT_EQ(a->transform().position().x, 665);

    b->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(a->transform().position().x, 640);

    GameObject* c = Box("c", row, {50, 40});
    Step();
    EXPECT_FLOAT_EQ(c->transform().position().x, 665);

    c->transform().sizeDelta = {150, 40};
    Step();
    EXPECT_FLOAT_EQ(a->transform().position().x, 565);

    // A destroyed group simply leaves the layout step.
    Ref<LayoutGroup> ref = group;
    Destroy(row);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(LayoutGroupTest, ForceRebuildPlacesNestedGroupsDeepestFirst) {
    auto* outer = row->AddComponent<HorizontalLayoutGroup>();
    outer->childAlignment = Text::Alignment::MiddleLeft;
    GameObject* inner = Box("inner", row, {200, 100}, {}, false);
    auto* innerGroup = inner->AddComponent<HorizontalLayoutGroup>();
    innerGroup->childAlignment = Text::Alignment::MiddleLeft;
    GameObject* leaf = Box("leaf", inner, {20, 20});
    LayoutGroup::ForceRebuildLayoutImmediate(canvas);
    EXPECT_FALSE(outer->dirty());
    EXPECT_FALSE(innerGroup->dirty());
    EXPECT_FLOAT_EQ(inner->transform().position().x, 540);
    EXPECT_FLOAT_EQ(leaf->transform().position().x, 450);
}

// A group keeps its children and their layout elements between frames; each change of which
// children take part must still show in the next frame's placement.
TEST_F(LayoutGroupTest, ChangesOfTheChildrensLayoutElementsRelayoutOnTheNextFrame) {
    row->AddComponent<HorizontalLayoutGroup>();
    GameObject* a = Box("a", row, {50, 40});
    GameObject* b = Box("b", row, {50, 40});
    Step();
    EXPECT_FLOAT_EQ(b->transform().position().x, 665);
    auto* element = a->AddComponent<LayoutElement>();  // a new component: preferred sizes unset
    element->ignoreLayout = true;
    Step();
    EXPECT_FLOAT_EQ(b->transform().position().x, 640) << "a component added takes a out";
    element->SetEnabled(false);
    Step();
    EXPECT_FLOAT_EQ(b->transform().position().x, 665) << "a disabled element counts for nothing";
    element->SetEnabled(true);
    element->ignoreLayout = false;
    element->preferredWidth = 150;
    Step();
    EXPECT_FLOAT_EQ(b->transform().position().x, 715) << "a setting of the element changed";
    element->ignoreLayout = true;
    Step();
    EXPECT_FLOAT_EQ(b->transform().position().x, 640) << "a setting changed with nothing else";
    Destroy(element);
    Step(2);
    EXPECT_FLOAT_EQ(b->transform().position().x, 665) << "the element destroyed";
}

}  // namespace
