/*
 * Checks that MakeSingleton registers the first component of a class in its static instance and
 * turns away a later copy. WholeObject asks for the copy's entire object to be destroyed,
 * OnlyItself for the component alone. The copy goes during the next Step, so the tests look at it
 * before and after one. ReleaseSingleton, called from OnDestroy, must clear the instance for the
 * registered component but leave it alone for a copy.
 */
#include "engine/core/MakeSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A controller whose second copy takes its object with it, and one whose second copy goes alone.
class WholeObject : public Component {
  public:
    static inline Ref<WholeObject> instance;
    bool awoke = false;

  protected:
    void Awake() override {
        // A refused copy is still alive here, so its Awake has to return before doing any work
        // meant for the registered one.
        if (!MakeSingleton(this, SecondCopy::DestroyObject))
            return;
        awoke = true;
    }
    void OnDestroy() override {
        // Released before the instance is read, so the value noted is what others would see from
        // then on: null if the registered one is going, the first one if a copy is.
        ReleaseSingleton(this);
        instanceWhileDestroyed = instance.get();
    }

  public:
    static inline WholeObject* instanceWhileDestroyed = nullptr;
};

class OnlyItself : public Component {
  public:
    static inline Ref<OnlyItself> instance;

  protected:
    void Awake() override { MakeSingleton(this, SecondCopy::DestroyComponent); }
};

class Other : public Component {};

class MakeSingletonTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The static members outlive each test, so they are cleared to let the first component of
        // the next test register.
        WholeObject::instance = nullptr;
        OnlyItself::instance = nullptr;
        WholeObject::instanceWhileDestroyed = nullptr;
    }
};

TEST_F(MakeSingletonTest, TheFirstRegistersAndASecondDestroysWhatItsClassSays) {
    auto* first = GameObject::Create("first")->AddComponent<WholeObject>();
    Ref<GameObject> second = GameObject::Create("second");
    Ref<Other> neighbour = second->AddComponent<Other>();
    // A plain pointer, usable just until the Step below destroys the copy; its flag is read before
    // that. What is checked afterwards is held by Ref, which turns false once its target is gone.
    auto* copy = second->AddComponent<WholeObject>();
    EXPECT_EQ(WholeObject::instance, first);
    EXPECT_TRUE(first->awoke);
    EXPECT_FALSE(copy->awoke);  // its Awake stopped at the registration
    Step();
    EXPECT_FALSE(second);  // the whole object went, its other component with it
    EXPECT_FALSE(neighbour);
    EXPECT_EQ(WholeObject::instance, first);  // the copy's going leaves the registered one
    EXPECT_EQ(WholeObject::instanceWhileDestroyed, first);

    auto* only = GameObject::Create("only")->AddComponent<OnlyItself>();
    Ref<GameObject> host = GameObject::Create("host");
    Ref<Other> kept = host->AddComponent<Other>();
    // The host carries a second component, to show that destroying the copy leaves both the object
    // and its neighbour in place.
    Ref<OnlyItself> extra = host->AddComponent<OnlyItself>();
    Step();
    EXPECT_EQ(OnlyItself::instance, only);
    EXPECT_FALSE(extra);  // only the copy went
    EXPECT_TRUE(host);
    EXPECT_TRUE(kept);
}

TEST_F(MakeSingletonTest, OnceTheRegisteredOneIsGoneTheNextRegisters) {
    Ref<GameObject> first = GameObject::Create("first");
    first->AddComponent<WholeObject>();
    engine::Destroy(first.get());
    Step();
    EXPECT_EQ(WholeObject::instanceWhileDestroyed, nullptr);  // let go of as its destruction ran
    EXPECT_FALSE(WholeObject::instance);
    // Registers during AddComponent, with no Step in between, because the cleared instance counts
    // as free.
    auto* next = GameObject::Create("next")->AddComponent<WholeObject>();
    EXPECT_EQ(WholeObject::instance, next);
    EXPECT_TRUE(next->awoke);
}

}  // namespace
