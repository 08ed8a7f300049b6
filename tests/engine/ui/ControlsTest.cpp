/*
 * Exercises a hover glow, toggles, a slider, an input field and a scroll view by sending them
 * pointer, typing and wheel input and reading back their state. Each test builds a small tree of
 * boxes on a fresh canvas whose centre is (640, 360), so its coordinates follow from the sizes and
 * offsets given to the boxes. Direct pointer calls act at once and can be checked on the next
 * line, while easing and destruction need Step to run frames. Listeners append to local vectors,
 * which shows how many events fired and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HoverGlow.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using uitest::Box;

namespace {

class ControlsTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = Canvas::CreateRoot("Canvas");
    }
    // Presses and releases at one point with no frame between; the control has handled the tap
    // when this returns.
    void Tap(Vec2 p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    GameObject* canvas = nullptr;
};

TEST_F(ControlsTest, AHoverLightensItsPictureWhileUsableAndEasesBackWhenLeft) {
    GameObject* row = Box("row", canvas, {200, 50});
    auto* box = Box("box", row, {40, 40}, {-70, 0})->GetComponent<Image>();
    // The box covers x 550..590 and ignores hits; the pointer at x 640 lands on the row, which
    // holds the glow.
    box->raycastTarget = false;
    auto* toggle = row->AddComponent<Toggle>();
    auto* hover = row->AddComponent<HoverGlow>();
    hover->lit = box;
    hover->usable = [toggle] { return toggle->IsInteractable(); };
    struct Row {
        const char* what;
        bool interactable;
        bool lit;
    };
    // Both cases use the same box, so the second relies on the first having eased back to 0.
    for (const Row& r : {Row{"usable", true, true}, Row{"not interactable", false, false}}) {
        SCOPED_TRACE(r.what);
        toggle->interactable = r.interactable;
        EventSystem::PointerHover({640, 360});
        Step();
        // Sampled after one frame and compared with the value three frames later: the glow must
        // pass through a middle value, not jump to full.
        const float first = box->lighten;
        Step(3);
        EXPECT_EQ(box->lighten > 0, r.lit);
        if (r.lit) {
            EXPECT_LT(first, box->lighten) << "it eases in";
            EXPECT_FLOAT_EQ(box->lighten, hover->light);
        }
        EventSystem::PointerHover({10, 10});
        Step(4);
        // An exact 0 is expected after four frames, so the easing must land on its end value, not
        // just approach it.
        EXPECT_EQ(box->lighten, 0);
    }
}

TEST_F(ControlsTest, ToggleFlipsShowsItsCheckmarkAndGroupsKeepOneOn) {
    GameObject* a = Box("a", canvas, {50, 50}, {-100, 0});
    GameObject* check = Box("check", a, {30, 30});
    auto* ta = a->AddComponent<Toggle>();
    ta->graphic = check;
    // Switched off before the listener is added; the checkmark must follow even a change that
    // raises no event.
    ta->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->activeSelf());
    std::vector<bool> changes;
    ta->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    // The toggle sits 100 left of the canvas centre, so x 540 is its middle.
    Tap({540, 360});
    EXPECT_TRUE(ta->isOn());
    EXPECT_TRUE(check->activeSelf());
    Tap({540, 360});  // the checkmark is a child: the hit still reaches the toggle
    EXPECT_FALSE(ta->isOn());
    ta->SetIsOn(false);  // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // A group on the toggle's own object is enough to make Press refuse and leave the state alone.
    a->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(ta->Press());
    EXPECT_FALSE(ta->isOn());
    // Destroy takes effect at the end of a frame, so the Step is needed before the toggle can be
    // pressed again below.
    Destroy(a->GetComponent<CanvasGroup>());
    Step();

    auto* group = canvas->AddComponent<ToggleGroup>();
    auto* tb = Box("b", canvas, {50, 50}, {100, 0})->AddComponent<Toggle>();
    ta->group = group;
    tb->group = group;
    std::vector<bool> bChanges;
    tb->onValueChanged.AddListener([&](bool on) { bChanges.push_back(on); });
    // Both toggles are off when they join. Pressing b turns it on, then pressing a turns b off
    // through the group, and b's listener hears both changes.
    EXPECT_TRUE(tb->Press());
    EXPECT_TRUE(ta->Press());
    EXPECT_FALSE(tb->isOn());
    EXPECT_EQ(bChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ta->Press()) << "the only toggle on stays on";
    EXPECT_TRUE(ta->isOn());
    // The group may now end with no toggle on, so the press refused above succeeds.
    group->allowSwitchOff = true;
    EXPECT_TRUE(ta->Press());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsThePointer) {
    GameObject* go = Box("slider", canvas, {400, 40});  // spans x 440..840
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = Box("fill", go, {0, 0});
    slider->fillRect = fill;
    slider->minValue = 1000;
    slider->maxValue = 500000000;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // Below the minimum, 10 becomes 1000; 2500.6 rounds to 2501; 1e12 is cut to the maximum, where
    // the fill is as wide as the slider.
    slider->SetValue(10);
    EXPECT_FLOAT_EQ(slider->value(), 1000);
    slider->SetValueWithoutNotify(2500.6f);
    EXPECT_FLOAT_EQ(slider->value(), 2501);
    slider->SetValue(1e12f);
    EXPECT_FLOAT_EQ(slider->value(), 500000000);
    EXPECT_FLOAT_EQ(fill->transform().size().x, 400);

    // Press at a quarter, drag past the right end.
    slider->minValue = 0;
    // The slider is 400 wide for a range of 100, so x 540 gives (540 - 440) / 400 * 100 = 25 and a
    // fill 100 wide.
    slider->maxValue = 100;
    values.clear();
    EventSystem::PointerDown({540, 360});
    EXPECT_FLOAT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(fill->transform().size().x, 100);
    EventSystem::PointerMove({640, 365});
    EventSystem::PointerMove({900, 365});
    EventSystem::PointerUp({900, 365});
    // x 640 gives 50 and x 900 is held at 100. The release at the same spot adds no fourth value.
    EXPECT_EQ(values, (std::vector<float>{25, 50, 100}));

    slider->interactable = false;
    // This press on the left end would set 0 if the slider still took input.
    EventSystem::PointerDown({440, 360});
    EventSystem::PointerUp({440, 360});
    EXPECT_FLOAT_EQ(slider->value(), 100);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWithinItsCodePointLimit) {
    GameObject* go = Box("field", canvas, {300, 50});
    auto* field = go->AddComponent<InputField>();
    auto* shown = Box("text", go, {300, 50}, {}, false)->AddComponent<Text>();
    auto* hint = Box("hint", go, {300, 50}, {}, false)->AddComponent<Text>();
    field->textComponent = shown;
    field->placeholder = hint;
    field->characterLimit = 5;
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    InputField::TypeText("ignored");  // nothing has focus yet
    EXPECT_EQ(field->text(), "");
    Tap({640, 360});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(InputField::focused == field);

    // "नमस्ते" is six code points in 18 bytes; the limit keeps five. Invalid bytes and newlines go.
    InputField::TypeText("\xff\n");
    // Everything typed was filtered out, so the text is unchanged and no change event may fire.
    EXPECT_TRUE(changed.empty());
    InputField::TypeText("ab");
    // Two of the five places are taken, so the first three of these three-byte code points fit and
    // the fourth is dropped.
    InputField::TypeText("\xe0\xa4\xa8\xe0\xa4\xae\xe0\xa4\xb8\xe0\xa5\x8d");
    EXPECT_EQ(field->text(), "ab\xe0\xa4\xa8\xe0\xa4\xae\xe0\xa4\xb8");
    EXPECT_EQ(InputField::CodePointCount(field->text()), 5);
    EXPECT_EQ(shown->text, field->text());
    EXPECT_FALSE(hint->gameObject()->activeSelf());

    InputField::Backspace();  // removes the whole last code point
    EXPECT_EQ(field->text(), "ab\xe0\xa4\xa8\xe0\xa4\xae");
    // Four code points are left, so the emoji takes the fifth place. Its last byte is 0x80, which
    // is how the check below shows that z was not appended.
    InputField::TypeText("\xf0\x9f\x98\x80z");  // a four-byte emoji fits; z does not
    EXPECT_EQ(InputField::CodePointCount(field->text()), 5);
    EXPECT_EQ(field->text().back(), '\x80');

    InputField::Submit();
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], field->text());

    // Focus again, then a press elsewhere ends the edit.
    field->SetText("");
    // The hint returns as soon as the text is emptied, though the field has no focus.
    EXPECT_TRUE(hint->gameObject()->activeSelf());
    Tap({640, 360});
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    // One entry comes from Submit and one from the tap outside: losing focus ends an edit too.
    EXPECT_EQ(ended.size(), 2u);
    InputField::Backspace();  // no focus: nothing happens
}

TEST_F(ControlsTest, ScrollRectDragsAndScrollsWithinItsContent) {
    GameObject* view = Box("view", canvas, {200, 100});  // spans y 310..410
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("content", view, {200, 500}, {}, false);
    // Pivot and anchors share the top edge, so localPosition.y is the distance scrolled up, from 0
    // to 500 - 100 = 400.
    content->transform().pivot = {0.5f, 1};
    content->transform().anchorMin = content->transform().anchorMax = {0.5f, 1};  // top at the view's top
    scroll->content = content;
    Box("item", content, {200, 50}, {0, -25});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // the top is shown

    // Dragging up moves the content up, clamped at its bottom end.
    EventSystem::PointerDown({640, 360});
    EventSystem::PointerMove({640, 460});
    EXPECT_FLOAT_EQ(content->transform().localPosition.y, 100);
    // 1 - 100 / 400 = 0.75: the value falls from 1 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.75f);
    // The pointer is now 840 above the press, far beyond the 400 available.
    EventSystem::PointerMove({640, 1200});
    EventSystem::PointerUp({640, 1200});
    EXPECT_FLOAT_EQ(content->transform().localPosition.y, 400);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);

    // Wheel up shows what is above; normalizedPosition can be set directly.
    EXPECT_TRUE(ScrollRect::Scroll({640, 360}, 1));
    EXPECT_FLOAT_EQ(content->transform().localPosition.y, 400 - scroll->scrollSensitivity);
    // No scroll view lies under this point, so Scroll reports that nothing took the wheel.
    EXPECT_FALSE(ScrollRect::Scroll({10, 10}, 1));
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(content->transform().localPosition.y, 200);
    scroll->horizontal = true;
    scroll->ScrollBy({50, 0});  // the content is not wider than the view: x does not move
    EXPECT_FLOAT_EQ(content->transform().localPosition.x, 0);
}

}  // namespace
