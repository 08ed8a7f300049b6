// Slides, turns and scales on the manual clock.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/table/MoveObject.h"
#include "game/table/RotationAnimation.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;
using engine::Vec3;
using Type = MoveObject::MoveType;

class MotionTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        motion = GameObject::Create("Motion")->AddComponent<MoveObject>();
        thing = GameObject::Create("Thing");
        // Expected positions below build on this start; the relative slide by 300 in y, for one,
        // must end at y = 320.
        thing->transform().SetPosition({10, 20, 0});
        Step();
    }
    engine::Ref<MoveObject> motion;
    engine::Ref<GameObject> thing;
};

TEST_F(MotionTest, ASlideShorterThanAFrameEndsExactlyOnItsEndPoint) {
    clock.SetFramesPerSecond(10);  // 0.1 s frames, longer than the slide
    Step();
    const Vec3 end{333.333f, 71.7f, 0};
    for (bool endOfFrameForm : {false, true}) {
        thing->transform().SetPosition({10, 20, 0});
        // Both forms must behave alike here. StartCoroutine already runs the first step, so the
        // end is checked before any further frame; 0.1 / 0.075 is about 1.33, and without a cap at
        // 1 the slide would overshoot.
        engine::Coroutine c = motion->StartCoroutine(
            endOfFrameForm ? MoveObject::TranslateTo2(thing, end, 0.075f, Type::Time)
                           : MoveObject::TranslateDealerCardTo(thing, end, 0.075f, Type::Time));
        EXPECT_EQ(thing->transform().position(), end);  // t passed 1 on the first step
        Step(2);
        EXPECT_FALSE(c.running());
        EXPECT_EQ(thing->transform().position(), end);
    }
}

TEST_F(MotionTest, ATimedSlideTakesItsDurationAndEasesInAndOut) {
    const Vec3 start{10, 20, 0}, end{810.5f, 20, 0};
    engine::Coroutine c = motion->StartCoroutine(MoveObject::TranslateTo(thing, end, 0.8f, Type::Time));
    // Read before any Step, this is the distance covered by the step made inside StartCoroutine.
    // At 15 frames a second 0.8 s is 12 steps, so an even pace would cover about 66.7 here.
    float firstStep = thing->transform().position().x - start.x;
    Step(5);  // 6 of 12 steps: the middle
    EXPECT_NEAR(thing->transform().position().x, (start.x + end.x) / 2, 1.0f);
    EXPECT_LT(firstStep, (end.x - start.x) / 12);  // slow start
    Step(6);
    EXPECT_EQ(thing->transform().position(), end);
    Step(2);
    EXPECT_FALSE(c.running());
}

TEST_F(MotionTest, ASpeedSlideTakesDistanceOverSpeed) {
    // Translation takes an offset, not an end point. 300 / 600 gives 0.5 s, or 7.5 frames: the
    // starting step and six more fall short, and the next two pass the end.
    engine::Coroutine c = motion->StartCoroutine(
        MoveObject::Translation(thing, Vec3{0, 300, 0}, 600.0f, Type::Speed));  // 0.5 s
    Step(6);
    EXPECT_LT(thing->transform().position().y, 320);
    Step(2);
    EXPECT_EQ(thing->transform().position(), (Vec3{10, 320, 0}));
    Step();
    EXPECT_FALSE(c.running());
}

TEST_F(MotionTest, DegenerateSlidesFinishAtOnce) {
    // A zero duration, a zero distance at a speed, and a speed of 0 never hang.
    motion->StartCoroutine(MoveObject::TranslateTo(thing, {50, 50, 0}, 0.0f, Type::Time));
    EXPECT_EQ(thing->transform().position(), (Vec3{50, 50, 0}));
    engine::Coroutine a =
        motion->StartCoroutine(MoveObject::TranslateTo(thing, {50, 50, 0}, 100.0f, Type::Speed));
    // Distance over speed would be 20 / 0 here, so no finite duration exists; the slide must still
    // land on its end point and finish.
    engine::Coroutine b =
        motion->StartCoroutine(MoveObject::TranslateTo(thing, {70, 50, 0}, 0.0f, Type::Speed));
    Step(2);
    EXPECT_FALSE(a.running());
    EXPECT_FALSE(b.running());
    EXPECT_EQ(thing->transform().position(), (Vec3{70, 50, 0}));
}

TEST_F(MotionTest, OnlyTheEndOfFrameSlideOutlivesItsObject) {
    // This has to match the logged text letter for letter, odd spelling included, or LogCount
    // finds nothing.
    const std::string line = "Miising Refference Exception At MoveOnject ";
    GameObject* other = GameObject::Create("Other");
    engine::Coroutine surviving =
        motion->StartCoroutine(MoveObject::TranslateTo2(thing, {500, 20, 0}, 0.8f, Type::Time));
    engine::Coroutine ending =
        motion->StartCoroutine(MoveObject::TranslateTo(other, {500, 20, 0}, 0.8f, Type::Time));
    Step(3);
    engine::Destroy(thing.get());
    engine::Destroy(other);
    Step();  // destroyed at the end of this frame
    Step();
    EXPECT_FALSE(ending.running());
    EXPECT_TRUE(surviving.running());
    int logged = LogCount(line);
    EXPECT_GE(logged, 1);
    Step(20);
    EXPECT_FALSE(surviving.running());
    // Logged once for each step left until t reached 1, and not after.
    int total = LogCount(line);
    // Of the 12 steps, one runs at the start and three in Step(3), which leaves 8; the range
    // allows one either way for the frame in which the object is destroyed.
    EXPECT_GE(total, 7);
    EXPECT_LE(total, 9);
    Step(5);
    EXPECT_EQ(LogCount(line), total);
}

TEST_F(MotionTest, RotationTurnsRelativeToThePresentAngle) {
    thing->transform().localEulerAngles = {0, 0, 5};
    // The turn is added to the present angle, 5 - 10 = -5, and the result stays negative instead
    // of wrapping to 355. Its 0.05 s is shorter than one frame.
    engine::Coroutine c = motion->StartCoroutine(MoveObject::Rotation(thing, {0, 0, -10}, 0.05f));
    Step();
    EXPECT_EQ(thing->transform().localEulerAngles, (Vec3{0, 0, -5}));
    Step();
    EXPECT_FALSE(c.running());
}

TEST_F(MotionTest, ScaleAnimation) {
    // No time: the final scale at once, in the same frame.
    motion->RunScaleAnimation(thing.get(), {1.3f, 1.3f, 1}, 0, 0);
    EXPECT_EQ(thing->transform().localScale, (Vec3{1.3f, 1.3f, 1}));
    // 0.2 s from 1.3 back to 1: linear, exactly 1 at the end.
    motion->RunScaleAnimation(thing.get(), {1, 1, 1}, 0.2f, 0);
    // The first step runs inside the call and covers one of three frames, so a third of the 0.3
    // change is done and the scale is 1.2.
    EXPECT_NEAR(thing->transform().localScale.x, 1.3f - 0.3f / 3, 1e-4);
    Step(3);
    EXPECT_EQ(thing->transform().localScale, (Vec3{1, 1, 1}));
    // A delay waits in game seconds first.
    motion->RunScaleAnimation(thing.get(), {2, 2, 1}, 0.1f, 0.5f);
    // The 0.5 s delay lasts 7.5 frames, so after six the scale is untouched. Four more reach about
    // 0.67 s, past the 0.6 s that delay and animation take together.
    Step(6);
    EXPECT_EQ(thing->transform().localScale.x, 1);
    Step(4);
    EXPECT_EQ(thing->transform().localScale.x, 2);
}

TEST_F(MotionTest, RotationAnimationSpinsBothWays) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* spin = GameObject::Create("Spinner")->AddComponent<RotationAnimation>();
    spin->ClockWise = a;
    spin->AntiClockWise = b;
    StepSeconds(1);
    // Clockwise means a falling z angle. The speed is about 50 degrees a second, and the tolerance
    // of 4 covers one frame's turn, 50 / 15 or about 3.3.
    EXPECT_NEAR(a->transform().localEulerAngles.z, -50, 4);
    EXPECT_NEAR(b->transform().localEulerAngles.z, 50, 4);
}
