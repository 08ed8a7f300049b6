/*
 * Checks when routines resume and what ends them. A Recorder's routines add lines to its trace
 * around a wait on time, a frame, a child or a predicate, and the tests step frames and compare
 * the trace with the time gone by. StartCoroutine runs a routine up to its first wait, so lines
 * pushed before that are there without a step. The frame counts in the tests rest on the fixture's
 * 15 frames a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A component whose routines record what they did, so tests can see when each step ran.
class Recorder : public Component {
  public:
    std::vector<std::string> trace;
    int updates = 0;
    bool flag = false;
    int predicateCalls = 0;

    void Update() override { ++updates; }

    Routine WaitGame(double s) {
        trace.push_back("begin");
        co_await WaitForSeconds{s};
        trace.push_back("end");
    }
    Routine WaitReal(double s) {
        co_await WaitForSecondsRealtime{s};
        trace.push_back("real");
    }
    Routine Child() {
        trace.push_back("child begin");
        co_await WaitForSeconds{0.2};
        trace.push_back("child end");
    }
    Routine Parent() {
        trace.push_back("parent begin");
        co_await Child();
        trace.push_back("parent after child");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        trace.push_back("end of frame after " + std::to_string(updates) + " updates");
    }
    Routine Until() {
        // The lambda reads flag anew at each call through the component's pointer. That holds
        // because a routine ends with its owner.
        co_await WaitUntil{[this] {
            ++predicateCalls;
            return flag;
        }};
        trace.push_back("until");
    }
    Routine Forever() {
        // The loop has no exit, so running() turns false only when something from outside ends the
        // routine.
        for (;;)
            co_await NextFrame{};
    }
    Routine ZeroWait() {
        co_await WaitForSeconds{0};
        trace.push_back("zero");
    }
};

class RoutineTest : public testsupport::HeadlessFixture {
  protected:
    Recorder* MakeRecorder() { return GameObject::Create("rec")->AddComponent<Recorder>(); }
};

TEST_F(RoutineTest, GameSecondsStopWhileTimeScaleIsZeroButRealTimeRuns) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->WaitGame(1.0));
    r->StartCoroutine(r->WaitReal(1.0));
    Time::SetTimeScale(0);
    StepSeconds(3);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    // The three paused seconds counted for nothing, so the full second is still to come: 14 frames
    // make about 0.93 s, and the fifteenth completes it.
    Step(14);
    EXPECT_EQ(r->trace.size(), 2u);
    Step(1);
    EXPECT_EQ(r->trace.back(), "end");
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsOneFrame) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->ZeroWait());
    EXPECT_TRUE(r->trace.empty());
    Step();
    EXPECT_EQ(r->trace, std::vector<std::string>{"zero"});
}

TEST_F(RoutineTest, ParentResumesOnlyAfterChildEnded) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->trace, (std::vector<std::string>{"parent begin", "child begin"}));
    Step(2);
    EXPECT_EQ(r->trace.size(), 2u);
    Step(1);  // 0.2 s at 15 fps: the third frame
    EXPECT_EQ(r->trace,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterEveryUpdateOfThatFrame) {
    Recorder* a = MakeRecorder();
    Recorder* b = MakeRecorder();
    Step();  // both started
    a->StartCoroutine(a->EndOfFrame());
    // Cleared after the first frame, so the next one is counted alone. The routine's text then
    // says 1 if it resumed after its owner's Update, and 0 if before.
    b->updates = 0;
    a->updates = 0;
    Step();
    ASSERT_EQ(a->trace.size(), 1u);
    EXPECT_EQ(a->trace[0], "end of frame after 1 updates");
    EXPECT_EQ(b->updates, 1);
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrame) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->Until());
    Step(5);
    // Five frames give five calls, so starting the routine does not test the predicate by itself.
    EXPECT_EQ(r->predicateCalls, 5);
    r->flag = true;
    Step();
    EXPECT_EQ(r->trace, std::vector<std::string>{"until"});
    Step(3);
    // The sixth call returned true and ended the routine, so the three frames after it add none.
    EXPECT_EQ(r->predicateCalls, 6);
}

TEST_F(RoutineTest, RoutineEndsWithItsOwnerAndRefsReadNull) {
    Recorder* r = MakeRecorder();
    Ref<Recorder> ref(r);
    // The handle is kept apart from the component, so it can still be asked once the owner is
    // gone.
    Coroutine c = r->StartCoroutine(r->Forever());
    Step();
    EXPECT_TRUE(c.running());
    Destroy(r->gameObject());
    EXPECT_TRUE(ref);  // still answers until the frame ends
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(c.running());
    Step(3);  // nothing is resumed on freed memory (AddressSanitizer would tell)
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
    Recorder* r = MakeRecorder();
    Coroutine c = r->StartCoroutine(r->Forever());
    r->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(c.running());
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    Recorder* r = MakeRecorder();
    Coroutine forever = r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->WaitGame(0.1));
    r->StopCoroutine(forever);
    // A wait of 0.1 s is over in the second frame, at about 0.13 s, so three frames are enough for
    // the routine that was not stopped.
    Step(3);
    EXPECT_FALSE(forever.running());
    EXPECT_EQ(r->trace.back(), "end");
}

}  // namespace
