// The rules page: its text wraps at its own size inside the frame and, longer than the frame in every
// language, scrolls by the keys, the wheel and a drag, with nothing of it drawn outside the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/shell/HowToPlay.h"
#include "tests/game/shell/MenuFixture.h"
#include "tests/support/DrawListProbe.h"

namespace {

using engine::EventSystem;
using testsupport::DrawListProbe;

class RulesPageTest : public MenuFixture {
  protected:
    // Opens the rules page from the menu in a language and lets it measure its text.
    void OpenRules(const char* language) {
        UserPrefs::Language(language);
        Open(MainMenuScene::kName);
        ASSERT_TRUE(Press("TopBar/Rules"));
        Step(2);
        rules = Find("HowToPlay")->GetComponent<HowToPlay>();
        ASSERT_NE(rules, nullptr);
        view = Find("HowToPlay/Panel/List");
        ASSERT_NE(view, nullptr);
        scroll = view->GetComponent<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
    }
    engine::GameObject* page() {
        for (auto& p : rules->texts)
            if (p && p->activeSelf())
                return p.get();
        return nullptr;
    }
    DrawListProbe::Rect frame() { return DrawListProbe::ScreenRect(view); }

    // What of the shown page is drawn over the rules panel: each piece of its text, and the clip it
    // is drawn in.
    struct Piece {
        std::string text;
        DrawListProbe::Rect rect, clip;
    };
    std::vector<Piece> DrawnPieces() {
        const std::string& text = page()->GetComponent<engine::Text>()->text;
        engine::DrawList list = DrawListProbe::Build();
        std::vector<Piece> pieces;
        DrawListProbe::Rect clip{0, 0, 1280, 720};
        // The menu under the page has words of the page too (Knock): only what comes after the panel.
        const int panel = DrawListProbe::CommandAt(list, DrawListProbe::ScreenRect(Find("HowToPlay/Panel")));
        EXPECT_GE(panel, 0);
        for (size_t i = static_cast<size_t>(std::max(panel, 0)); i < list.commands.size(); ++i) {
            const engine::DrawCommand& c = list.commands[i];
            if (c.type == engine::DrawCommand::Type::Clip)
                clip = c.w < 0 ? DrawListProbe::Rect{0, 0, 1280, 720}
                               : DrawListProbe::Rect{c.cx, c.cy, c.cx + c.w, c.cy + c.h};
            else if (c.type == engine::DrawCommand::Type::Text && text.find(c.text) != std::string::npos)
                pieces.push_back({c.text, DrawListProbe::RectOf(c), clip});
        }
        return pieces;
    }
    // The piece that ends the page's text, drawn whole inside the frame.
    bool LastLineShown() {
        const std::string& text = page()->GetComponent<engine::Text>()->text;
        for (const Piece& p : DrawnPieces())
            if (text.ends_with(p.text) && frame().Contains(p.rect))
                return true;
        return false;
    }
    void ExpectAllInsideTheFrame(const char* language) {
        std::vector<Piece> pieces = DrawnPieces();
        EXPECT_GT(pieces.size(), 10u) << language;
        for (const Piece& p : pieces)
            EXPECT_TRUE(frame().Contains(p.clip, 1) && p.clip.Contains(frame(), 1))
                << language << ": \"" << p.text << "\" is drawn outside the frame";
    }
    float PageTop() { return DrawListProbe::ScreenRect(page()).y0; }

    HowToPlay* rules = nullptr;
    engine::GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(RulesPageTest, InEveryLanguageTheLongPageScrollsToItsLastLineInsideItsFrame) {
    for (const char* language : {"English", "Hindi", "Gujarati"}) {
        OpenRules(language);
        // At its own size the page is taller than its frame, and the bar says there is more.
        EXPECT_FALSE(page()->GetComponent<engine::Text>()->bestFit) << language;
        EXPECT_GT(DrawListProbe::ScreenRect(page()).height(), frame().height() + 20) << language;
        EXPECT_TRUE(Shown("HowToPlay/Panel/Scrollbar")) << language;
        EXPECT_NEAR(PageTop(), frame().y0, 1) << language;
        EXPECT_FALSE(LastLineShown()) << language;
        ExpectAllInsideTheFrame(language);

        EventSystem::Key(EventSystem::kEnd);
        Step(1);
        EXPECT_TRUE(LastLineShown()) << language;
        EXPECT_LT(PageTop(), frame().y0 - 20) << language;
        ExpectAllInsideTheFrame(language);
        ASSERT_TRUE(Press("HowToPlay/Panel/Close"));
    }
}

TEST_F(RulesPageTest, TheWheelADragAndThePageKeysMoveItAndItOpensAgainAtItsTop) {
    OpenRules("English");
    const DrawListProbe::Rect shown = frame();
    const float top = shown.y0;
    engine::Rect world = engine::Rect::WorldBoundsOf(view->transform());
    const engine::Vec2 centre{(world.xMin + world.xMax) / 2, (world.yMin + world.yMax) / 2};

    // A wheel step down shows what is below: the page goes up by the view's step.
    EventSystem::QueueScroll(centre, -1);
    Step(1);
    EXPECT_NEAR(PageTop(), top - scroll->scrollSensitivity, 1);
    // A drag down brings the top back, and no further.
    EventSystem::PointerDown(centre);
    EventSystem::PointerMove({centre.x, centre.y - 30});
    EventSystem::PointerMove({centre.x, centre.y - 300});
    EventSystem::PointerUp({centre.x, centre.y - 300});
    EXPECT_NEAR(PageTop(), top, 1);
    // The arrows a step, Page Down a frame less a step, Page Up back, End to the end, Home to the top.
    EventSystem::Key(EventSystem::kDown);
    const float step = top - PageTop();
    EXPECT_GT(step, 10);
    EventSystem::Key(EventSystem::kUp);
    EXPECT_NEAR(PageTop(), top, 1);
    // (The page runs less than a frame past it: Page Down stops at its end.)
    const float range = DrawListProbe::ScreenRect(page()).height() - shown.height();
    EventSystem::Key(EventSystem::kPageDown);
    EXPECT_NEAR(top - PageTop(), std::min(shown.height() - step, range), 1);
    EventSystem::Key(EventSystem::kPageUp);
    EXPECT_NEAR(PageTop(), top, 1);
    EventSystem::Key(EventSystem::kEnd);
    EXPECT_NEAR(top - PageTop(), range, 1);
    EventSystem::Key(EventSystem::kHome);
    EXPECT_NEAR(PageTop(), top, 1);

    // Left scrolled, closed and opened again: it shows its first line.
    EventSystem::Key(EventSystem::kEnd);
    ASSERT_TRUE(Press("HowToPlay/Panel/Close"));
    ASSERT_TRUE(Press("TopBar/Rules"));
    Step(1);
    EXPECT_NEAR(PageTop(), top, 1);
}

// Every key of keyboard play is on the page, in each language: the letters and ? (the hint).
TEST_F(RulesPageTest, EveryLanguageNamesEveryKeyOfTheTable) {
    OpenRules("English");
    for (const auto& p : rules->texts) {
        const std::string& text = p->GetComponent<engine::Text>()->text;
        for (const char* key : {" D ", " T ", " G ", " S ", " K ", " X ", " H ", " F ", " O ", " ? "})
            EXPECT_NE(text.find(key), std::string::npos) << p->name << " lacks" << key;
    }
}

}  // namespace
