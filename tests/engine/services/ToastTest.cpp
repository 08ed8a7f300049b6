/*
 * Checks the queue of short messages and the overlay that draws the current one. A text shows at
 * once if nothing is up, restarts its time if it is the one showing, and otherwise waits its turn
 * unless it is waiting already. The tests move simulated seconds on and compare the static queue
 * with the overlay's panel and label.
 */
#include "engine/services/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/ToastOverlay.h"
#include "engine/ui/Canvas.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Toast;

class ToastTest : public testsupport::HeadlessFixture {
  protected:
    // Checks each pointer first, since the overlay may not exist yet. Label has no such check, so
    // use it only once a text has been shown.
    bool PanelShown() const {
        return engine::ToastOverlay::instance && engine::ToastOverlay::instance->panel &&
               engine::ToastOverlay::instance->panel->gameObject()->activeInHierarchy();
    }
    std::string Label() const { return engine::ToastOverlay::instance->label->text; }
};

TEST_F(ToastTest, OneAtATimeInOrderForAboutTwoSeconds) {
    Toast::Show("First");
    Toast::Show("Second");
    Toast::Show("Third");
    Step();
    EXPECT_EQ(Toast::current(), "First");
    EXPECT_EQ(Toast::waiting().size(), 2u);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Label(), "First");

    StepSeconds(1.8);
    EXPECT_EQ(Toast::current(), "First");
    // 2.1 s have passed. The later checks fall at 4.1 and 6.1 s, each just after a change.
    StepSeconds(0.3);
    EXPECT_EQ(Toast::current(), "Second");
    EXPECT_EQ(Label(), "Second");
    StepSeconds(2.0);
    EXPECT_EQ(Toast::current(), "Third");
    StepSeconds(2.0);
    EXPECT_EQ(Toast::current(), "");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Toast::history(), (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(ToastTest, TheSameTextAgainRestartsItsTimeInsteadOfQueueing) {
    Toast::Show("Click again");
    StepSeconds(1.5);
    Toast::Show("Click again");
    EXPECT_TRUE(Toast::waiting().empty());
    StepSeconds(1.5);  // 3 s after the first show: still up, restarted at 1.5 s
    EXPECT_EQ(Toast::current(), "Click again");
    // 3.6 s after the first show, and past the 3.5 s at which the restarted 2 s end.
    StepSeconds(0.6);
    EXPECT_EQ(Toast::current(), "");
    EXPECT_EQ(Toast::history().size(), 2u);  // the capture keeps both calls
}

TEST_F(ToastTest, AWaitingTextIsNotQueuedTwice) {
    Toast::Show("A");
    Toast::Show("B");
    Toast::Show("B");
    EXPECT_EQ(Toast::waiting().size(), 1u);
}

TEST_F(ToastTest, RealTimeRunsWhileGameTimeIsStoppedAndScenesChange) {
    engine::SceneManager::Register("Empty", [] { engine::Canvas::CreateRoot("Root"); });
    engine::Time::SetTimeScale(0);
    Toast::Show("Paused");
    engine::SceneManager::LoadScene("Empty");
    StepSeconds(1.0);
    EXPECT_EQ(Toast::current(), "Paused");
    EXPECT_TRUE(PanelShown());  // the overlay outlived the load
    // The time counts from Show, 2.1 s ago; the scene load did not restart it.
    StepSeconds(1.1);
    EXPECT_EQ(Toast::current(), "");
}

TEST_F(ToastTest, TheOverlayDrawsAboveEveryCanvasAndTakesNoTap) {
    engine::Canvas::CreateRoot("Top", 1000);
    Toast::Show("Over");
    Step();
    auto order = engine::Canvas::CanvasesInDrawOrder();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back()->name, "ToastOverlay");
    // Both have to let taps through, as either one could catch a tap meant for what lies below.
    EXPECT_FALSE(engine::ToastOverlay::instance->panel->raycastTarget);
    EXPECT_FALSE(engine::ToastOverlay::instance->label->raycastTarget);
}

TEST_F(ToastTest, AnEmptyTextShowsNothing) {
    Toast::Show("");
    Step();
    EXPECT_EQ(Toast::current(), "");
    EXPECT_FALSE(PanelShown());
}

TEST_F(ToastTest, ALongTextStaysLongerAboutSixtyMillisecondsALetter) {
    // 50 characters: 3 s; 57 in Hindi (each vowel sign a character): 3.42 s; a short text keeps its
    // 2 s. Real time runs on while the game is paused.
    const std::string longText(50, 'x');
    // Counted in characters, not bytes: a Devanagari letter takes three bytes in UTF-8, so a byte
    // count would keep the text up far too long.
    const std::string hindi = "बाहर निकलने के लिए 3 सेकंड में दोबारा दबाएँ, फिर से दबाएँ";
    struct Case {
        std::string text;
        double seconds;
    };
    engine::Time::SetTimeScale(0);
    for (const Case& c : {Case{"Saved", 2.0}, Case{longText, 3.0}, Case{hindi, 57 * 0.06}}) {
        Toast::Show(c.text);
        // The text must be up 0.15 s before its time ends and gone 0.05 s after, which also leaves
        // the queue empty for the next case.
        StepSeconds(c.seconds - 0.15);
        EXPECT_EQ(Toast::current(), c.text) << c.seconds;
        StepSeconds(0.2);
        EXPECT_EQ(Toast::current(), "") << c.seconds;
    }
    engine::Time::SetTimeScale(1);
}

}  // namespace
