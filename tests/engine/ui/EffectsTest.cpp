/*
 * Checks the two time-driven UI effects, an Animator that moves and fades a panel between named
 * states and a ParticleBurst that emits short-lived child images. Both advance when the fixture
 * steps frames, so each test sets something going, steps part of its duration to look at values in
 * between, then steps past the end. Apart from the visuals, the tests check that the effects
 * follow the time scale and leave neither objects nor changes to the game's random numbers behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using uitest::Box;

namespace {

class EffectsTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        canvas = Canvas::CreateRoot("Canvas");
    }
    // A side menu that slides in from the left and fades, driven by the bool "SlideIn".
    Animator* SlidingPanel() {
        panel = Box("panel", canvas, {300, 720});
        auto* animator = panel->AddComponent<Animator>();
        animator->AddState("Out", 0.5f).Position({-800, 0}).Alpha(0);
        animator->AddState("In", 0.5f).Position({-490, 0}).Alpha(1).Easing(Animator::Ease::Linear);
        animator->AddTransition("SlideIn", true, "In");
        animator->AddTransition("SlideIn", false, "Out", "In");
        animator->defaultState = "Out";
        return animator;
    }
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(EffectsTest, AnimatorSlidesToTheStateItsBoolSelectsOverTheDuration) {
    Animator* animator = SlidingPanel();
    std::vector<std::string> reached;
    animator->onStateReached.AddListener([&](const std::string& s) { reached.push_back(s); });
    // The first frame puts the panel straight into its default state, without a slide. It is not
    // reported as reached, so the list below holds just "In".
    Step();
    EXPECT_EQ(animator->currentState(), "Out");
    EXPECT_FLOAT_EQ(panel->transform().localPosition.x, -800);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(panel), 0);

    animator->SetBool("SlideIn", true);
    EXPECT_TRUE(animator->GetBool("SlideIn"));
    EXPECT_FALSE(animator->GetBool("Missing"));
    // The state changes by name as soon as the bool is set, while the panel has yet to move;
    // IsInTransition tells whether it has arrived.
    EXPECT_EQ(animator->currentState(), "In");
    Step(3);  // 0.2 s of 0.5
    // The exact position depends on the easing and the frame length, so the check just asks for a
    // point between the two ends.
    float x = panel->transform().localPosition.x;
    EXPECT_GT(x, -800);
    EXPECT_LT(x, -490);
    EXPECT_TRUE(animator->IsInTransition());
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(panel->transform().localPosition.x, -490);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(panel), 1);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(reached, (std::vector<std::string>{"In"}));

    // Paused game time stops a Normal animator; an UnscaledTime one carries on.
    Time::SetTimeScale(0);
    animator->SetBool("SlideIn", false);
    // A whole second is twice the slide's duration, yet the panel stays at -490 because scaled
    // time stands still.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(panel->transform().localPosition.x, -490);
    // The slide already asked for goes ahead once the mode changes, with no new SetBool, and 0.5 s
    // of unscaled time completes it.
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(panel->transform().localPosition.x, -800);
    EXPECT_EQ(animator->currentState(), "Out");
}

TEST_F(EffectsTest, AnimatorPlaysByNameAndLogsUnknownStates) {
    Animator* animator = SlidingPanel();
    EXPECT_TRUE(animator->Play("In"));  // before its first frame: the default state is not forced over it
    StepSeconds(0.5);
    EXPECT_EQ(animator->currentState(), "In");
    EXPECT_FLOAT_EQ(panel->transform().localPosition.x, -490);
    // An unknown name is refused, logged once, and leaves the current state as it is.
    EXPECT_FALSE(animator->Play("Sideways"));
    EXPECT_EQ(LogCount("no state Sideways"), 1);
    EXPECT_EQ(animator->currentState(), "In");
}

TEST_F(EffectsTest, ParticleBurstEmitsFallsFadesAndCleansUp) {
    GameObject* fx = Box("fx", canvas, {10, 10}, {}, false);
    auto* burst = fx->AddComponent<ParticleBurst>();
    burst->lifetime = 0.6f;
    // Equal limits take chance out of angle and speed, so the rise checked below is certain.
    burst->angleMin = burst->angleMax = 90;  // straight up
    burst->speedMin = burst->speedMax = 300;
    // Taken once the emitter exists, so a return to this count means that the particles' objects
    // are gone.
    size_t baseline = Object::LiveCount();
    int before = Random::Range(0, 1000000);
    // Seeding again rewinds the sequence. The draw after the burst repeats `before` only if the
    // emission took no numbers from it.
    Random::InitState(seed);

    burst->Emit(12);
    EXPECT_EQ(fx->childCount(), 12);
    EXPECT_EQ(burst->aliveCount(), 12);
    GameObject* first = fx->child(0);
    // Particles must not catch presses meant for the controls beneath them.
    EXPECT_FALSE(first->GetComponent<Image>()->raycastTarget);
    Step(3);
    EXPECT_GT(first->transform().localPosition.y, 0);
    float alpha = first->GetComponent<Image>()->color.a;
    EXPECT_LT(alpha, 1);
    EXPECT_GT(alpha, 0);
    // Added to the three frames above, this goes past the 0.6 s lifetime, so all twelve particles
    // have expired.
    StepSeconds(0.6);
    EXPECT_EQ(fx->childCount(), 0);
    EXPECT_EQ(burst->aliveCount(), 0);
    EXPECT_EQ(Object::LiveCount(), baseline);
    EXPECT_EQ(Random::Range(0, 1000000), before) << "effects leave the game's random sequence alone";

    // Continuous emission until stopped; Clear removes what is in flight; bad counts emit nothing.
    burst->rateOverTime = 30;
    // With no opening burst, the particles counted below come from the rate alone: 30 per second
    // for 0.5 s is about 15. None has expired yet, as each lives 0.6 s.
    burst->burstCount = 0;
    burst->Play();
    StepSeconds(0.5);
    EXPECT_GT(burst->aliveCount(), 10);
    burst->Stop();
    burst->Emit(-5);
    burst->Clear();
    // One more frame shows that nothing is emitted after Stop and that the cleared particles are
    // gone.
    Step();
    EXPECT_EQ(fx->childCount(), 0);
}

}  // namespace
