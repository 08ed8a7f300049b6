// A label's rect kept as tall as its text: measured through the seam the backend installs, again
// when the text, the width or the measure's scale changes, and left alone with no measure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextHeightFitter.h"
#include "engine/ui/TextMeasure.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class TextHeightFitterTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameObject* canvas = Canvas::CreateRoot("Canvas");
        GameObject* page = uitest::Box("Page", canvas, {200, 50}, {}, false);
        text = page->AddComponent<Text>();
        fitter = page->AddComponent<TextHeightFitter>();
        fitter->padding = 8;
    }
    void TearDown() override {
        TextMeasure::Uninstall();
        HeadlessFixture::TearDown();
    }
    // A line of 20 units for every `width` characters, times the scale.
    void InstallLines(float* scale) {
        TextMeasure::Install([scale](const Text& t, float width) {
            const float perLine = width / 10;
            return 20 * *scale * std::ceil(static_cast<float>(t.text.size()) / perLine);
        });
    }
    float height() { return text->transform().size().y; }

    Text* text = nullptr;
    TextHeightFitter* fitter = nullptr;
};

TEST_F(TextHeightFitterTest, TheRectFollowsTheTextItsWidthAndTheMeasure) {
    float scale = 1;
    InstallLines(&scale);
    text->text = std::string(100, 'a');  // five lines of 20 at 200 wide
    Step();
    EXPECT_FLOAT_EQ(height(), 5 * 20 + 8);
    text->text = std::string(30, 'a');
    Step();
    EXPECT_FLOAT_EQ(height(), 2 * 20 + 8);
    text->transform().sizeDelta.x = 100;  // three lines at half the width
    Step();
    EXPECT_FLOAT_EQ(height(), 3 * 20 + 8);
    // The same text measures otherwise at another scale once the measure says so.
    scale = 2;
    Step();
    EXPECT_FLOAT_EQ(height(), 3 * 20 + 8);
    TextMeasure::Changed();
    Step();
    EXPECT_FLOAT_EQ(height(), 3 * 40 + 8);
    // Never shorter than asked.
    fitter->minHeight = 500;
    Step();
    EXPECT_FLOAT_EQ(height(), 500);
}

TEST_F(TextHeightFitterTest, WithNoMeasureTheRectKeepsItsSize) {
    TextMeasure::Uninstall();
    text->text = std::string(1000, 'a');
    Step(2);
    EXPECT_FLOAT_EQ(height(), 50);
}

}  // namespace
