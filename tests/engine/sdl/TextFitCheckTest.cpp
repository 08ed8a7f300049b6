#include "engine/headless/TextFitCheck.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::LabelBox;
using engine::TextFitCheck;

// Labels on plates of plain colour, drawn headless: what the draw list says of each, and what the
// check makes of it.
class TextFitCheckTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = engine::Canvas::CreateRoot("Canvas");
    }
    GameObject* Plate(const char* name, GameObject* parent, engine::Vec2 at, engine::Vec2 size) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform().localPosition = at;
        g->transform().SetSize(size);
        g->AddComponent<engine::Image>()->color = Color::Rgba8(40, 120, 60);
        return g;
    }
    engine::Text* Label(GameObject* parent, engine::Vec2 at, engine::Vec2 size, const char* text,
                        float fontSize, const char* font = "sans") {
        GameObject* g = GameObject::Create("Label", parent);
        g->transform().localPosition = at;
        g->transform().SetSize(size);
        auto* label = g->AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = fontSize;
        label->font = font;
        return label;
    }
    std::vector<LabelBox> Labels() {
        Step();
        engine::OffscreenRenderer renderer(1280, 720);
        return renderer.Labels();
    }
    GameObject* canvas = nullptr;
};

// A label sits on the picture drawn last before it under its centre, among its own object's, those
// above it and those of its earlier siblings (a ribbon drawn under its text); else on the screen.
TEST_F(TextFitCheckTest, EachLabelIsMeasuredAgainstThePlateItIsSeenOn) {
    GameObject* panel = Plate("Panel", canvas, {0, 0}, {600, 400});
    Plate("Ribbon", panel, {0, 100}, {300, 80});
    Label(panel, {0, 100}, {280, 60}, "On the ribbon", 30);
    Label(panel, {0, -100}, {280, 60}, "On the panel", 30);
    Label(canvas, {0, 300}, {280, 60}, "On the screen", 30);
    std::vector<LabelBox> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].platePath, "Canvas/Panel/Ribbon");
    EXPECT_FLOAT_EQ(labels[0].plateX1 - labels[0].plateX0, 300);
    EXPECT_EQ(labels[1].platePath, "Canvas/Panel");
    EXPECT_EQ(labels[2].platePath, "the screen");
    for (const LabelBox& l : labels) {
        EXPECT_GT(l.x0, l.plateX0) << l.text;
        EXPECT_LT(l.y1, l.plateY1) << l.text;
    }
    EXPECT_TRUE(TextFitCheck::Faults(labels, {}).empty());
}

// Ink closer to its plate's edge than the margin, marks below the line included, is a fault; so is
// a best-fit label shrunk below seven tenths of its size. Best fit itself keeps to both.
TEST_F(TextFitCheckTest, InkPastTheMarginAndLabelsShrunkTooFarAreFaults) {
    GameObject* pill = Plate("Pill", canvas, {-300, 0}, {84, 28});
    Label(pill, {0, 0}, {84, 28}, "यहाँ जोड़ें", 28, "devanagari");
    GameObject* button = Plate("Button", canvas, {0, 0}, {150, 46});
    engine::Text* fitted = Label(button, {0, 0}, {150, 46}, "ग्रुप बनाएँ", 34, "devanagari");
    fitted->bestFit = true;
    GameObject* tab = Plate("Tab", canvas, {300, 0}, {90, 46});
    Label(tab, {0, 0}, {90, 46}, "उपलब्धियाँ", 38, "devanagari")->bestFit = true;
    std::vector<std::string> faults = TextFitCheck::Faults(Labels(), {});
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("'यहाँ जोड़ें' (Canvas/Pill/Label): ink"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("of its plate Canvas/Pill"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("'उपलब्धियाँ' (Canvas/Tab/Label): shrunk to"), std::string::npos) << faults[1];
}

}  // namespace
