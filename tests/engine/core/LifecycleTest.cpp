/*
 * Checks when and in what order the engine calls its components, and how changes to the object
 * tree show in the next frames. Small component types record or count their callbacks; the tests
 * build objects, change them, advance frames with Step and compare the record. Calls such as
 * Destroy and LoadScene take effect during a Step, so many tests look both before and after one.
 * The last two tests compare the order of updates with the order of the tree, first for chosen
 * changes and then for random ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Probes are created by type, with no arguments, so they find the running test's vector through
// this pointer. While it is null, Note writes nothing.
std::vector<std::string>* gCalls = nullptr;
// Lives as long as the program, so a subscription left behind would still be counted in a later
// test.
Event<> gPing;

// Writes every lifecycle call, tagged with its object's name, into gCalls.
class Probe : public Component {
  public:
    int pings = 0;
    // The handler captures this, so the subscription must not outlive the component. Holding it as
    // a member ties the two together, and OnDisable ends it earlier.
    Event<>::Subscription sub;
    void Awake() override { Note("awake"); }
    void OnEnable() override {
        Note("enable");
        sub = gPing.Subscribe([this] { ++pings; });
    }
    void OnDisable() override {
        Note("disable");
        sub.reset();
    }
    void Start() override { Note("start"); }
    void OnDestroy() override { Note("destroy"); }

  private:
    void Note(const std::string& what) {
        if (gCalls)
            gCalls->push_back(gameObject()->name + " " + what);
    }
};

class LifecycleTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        gCalls = &calls;
    }
    // The base class tears down first, while gCalls still points at a living vector, so a callback
    // made during it has somewhere to write. The pointer is cleared before the vector goes.
    void TearDown() override {
        HeadlessFixture::TearDown();
        gCalls = nullptr;
    }
    std::vector<std::string> calls;
};

// Has the shape Instantiate expects of a builder: it takes the parent and returns the root of what
// it made.
GameObject* ProbeTree(GameObject* parent) {
    GameObject* root = GameObject::Create("root", parent);
    root->AddComponent<Probe>();
    GameObject::Create("child", root)->AddComponent<Probe>();
    return root;
}

TEST_F(LifecycleTest, InstantiatedTreeAwakesTogetherAndStartsBeforeFirstUpdate) {
    GameObject* root = Instantiate(ProbeTree);
    // Awake and OnEnable have run by the time Instantiate returns, object by object with the
    // parent first. Start waits for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"root awake", "root enable", "child awake", "child enable"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"root start", "child start"}));
    calls.clear();
    // Destroy makes no callback by itself; the next Step does. Disabling goes from the root down,
    // destruction from the child up, so a child's OnDestroy runs before its parent's.
    Destroy(root);
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"root disable", "child disable", "child destroy", "root destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyHappensOnFirstFrameAtOrAfterItsTime) {
    GameObject* g = GameObject::Create("g");
    Ref<GameObject> ref(g);
    Destroy(g, 1.0);
    // Frames last 1/15 s: fourteen reach about 0.93 s, short of the delay, and the fifteenth
    // reaches 1 s.
    Step(14);
    EXPECT_TRUE(ref);
    Step(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DisabledListenerHearsNothingAndReenablingSubscribesOnce) {
    GameObject* g = GameObject::Create("g");
    Probe* p = g->AddComponent<Probe>();
    gPing.Invoke();
    EXPECT_EQ(p->pings, 1);
    p->SetEnabled(false);
    gPing.Invoke();
    EXPECT_EQ(p->pings, 1);
    p->SetEnabled(true);
    // By now the probe has subscribed twice, and reactivating the object makes it three times.
    // Each disable dropped the one before, so a single ping raises the count by one, from 1 to 2.
    g->SetActive(false);
    g->SetActive(true);
    gPing.Invoke();
    EXPECT_EQ(p->pings, 2);
    EXPECT_EQ(gPing.listenerCount(), 1u);
    Destroy(g);
    Step();
    EXPECT_EQ(gPing.listenerCount(), 0u);
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlySurvivorsAndNoticesBeforeStart) {
    SceneManager::Register("A", [] {
        GameObject* keep = GameObject::Create("keeper");
        keep->AddComponent<Probe>();
        DontDestroyOnLoad(keep);
        GameObject::Create("a-only")->AddComponent<Probe>();
    });
    SceneManager::Register("B", [] { GameObject::Create("b-only")->AddComponent<Probe>(); });
    // Keeping the subscription in a local ends it with the test, which matters because sceneLoaded
    // is static and the handler captures this.
    auto sub = SceneManager::sceneLoaded.Subscribe(
        [this](const std::string& name) { calls.push_back("loaded " + name); });
    SceneManager::LoadScene("A");
    // The first Step loads the scene and the second runs the Start calls. Clearing the record
    // after both leaves just what the change to B causes.
    Step();
    Step();
    calls.clear();
    SceneManager::LoadScene("B");
    Step();
    // The old scene is gone before the new one awakes, and the notice comes after the new objects
    // are enabled but before they start. The keeper receives no call at all.
    EXPECT_EQ(calls, (std::vector<std::string>{"a-only disable", "a-only destroy", "b-only awake",
                                               "b-only enable", "loaded B"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"b-only start"});
    std::vector<std::string> names;
    for (GameObject* r : World::Get().rootObjects())
        names.push_back(r->name);
    EXPECT_EQ(names, (std::vector<std::string>{"keeper", "b-only"}));
}

// Whether an object is being destroyed is kept as a count of marked objects, so that unmarked
// trees need no walk: the answer must follow each mark and each destruction.
TEST_F(LifecycleTest, DestroyRequestedHoldsForTheSubtreeUntilItIsGone) {
    GameObject* a = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", a);
    GameObject* b = GameObject::Create("b");
    GameObject* later = GameObject::Create("later");
    EXPECT_FALSE(child->destroyRequested());
    Destroy(a);
    Destroy(later, 5);  // asked for a later frame: not marked yet
    EXPECT_TRUE(a->destroyRequested());
    EXPECT_TRUE(child->destroyRequested());
    EXPECT_FALSE(b->destroyRequested());
    EXPECT_FALSE(later->destroyRequested());
    Ref<GameObject> kept(b);
    Destroy(b);
    Destroy(b);  // asked twice: counted once
    // The mark is looked up through the parents, so an object created under a marked one counts as
    // being destroyed from the outset.
    GameObject* c = GameObject::Create("c", b);
    EXPECT_TRUE(c->destroyRequested());
    Step();
    EXPECT_FALSE(kept);
    // The marked trees are gone, so neither a new object nor the one whose delay is still running
    // may answer true.
    GameObject* d = GameObject::Create("d");
    EXPECT_FALSE(d->destroyRequested());
    EXPECT_FALSE(later->destroyRequested());
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    g->AddComponent<Probe>();
    EXPECT_TRUE(calls.empty());
    // Activation makes the held-back calls at once, without waiting for a frame.
    g->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"g awake", "g enable"}));
}

TEST_F(LifecycleTest, WorldPositionFollowsParentsAndSurvivesReparenting) {
    GameObject* a = GameObject::Create("a");
    a->transform().localPosition = {100, 50};
    a->transform().localScale = {2, 2, 1};
    GameObject* b = GameObject::Create("b", a);
    b->transform().localPosition = {10, 0};
    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120.
    EXPECT_FLOAT_EQ(b->transform().position().x, 120);
    GameObject* c = GameObject::Create("c");
    // By default SetParent keeps the place in the world. The new parent sits at the origin
    // unscaled, so the local position becomes 120, 50.
    b->SetParent(c);
    EXPECT_FLOAT_EQ(b->transform().position().x, 120);
    EXPECT_FLOAT_EQ(b->transform().position().y, 50);
    // With false the local numbers are kept instead, so the object moves in the world.
    b->SetParent(a, false);
    EXPECT_FLOAT_EQ(b->transform().localPosition.x, 120);
}

TEST_F(LifecycleTest, SiblingOrderCanBeChanged) {
    GameObject* p = GameObject::Create("p");
    GameObject* x = GameObject::Create("x", p);
    GameObject::Create("y", p);
    GameObject::Create("z", p);
    x->SetAsLastSibling();
    EXPECT_EQ(p->child(0)->name, "y");
    EXPECT_EQ(x->siblingIndex(), 2);
    // The order goes from y, z, x to y, x, z.
    x->SetSiblingIndex(1);
    EXPECT_EQ(p->child(1), x);
}

}  // namespace

namespace {

class FixedCounter : public Component {
  public:
    int steps = 0;

  protected:
    void FixedUpdate() override { ++steps; }
};

TEST_F(LifecycleTest, FixedUpdatesFollowGameTimeInSteps) {
    auto* c = GameObject::Create("f")->AddComponent<FixedCounter>();
    Step();  // started at the end of this frame's fixed steps
    EXPECT_EQ(c->steps, 0);
    StepSeconds(1);  // 15 frames of 1/15 s: fifty steps of 0.02 s
    // Fifty does not divide evenly by 15, so a frame runs three or four fixed steps and the
    // remainder carries over to the next.
    EXPECT_EQ(c->steps, 50);
    // At scale 0 game time stands still, so frames go by without fixed steps.
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_EQ(c->steps, 50);
}

}  // namespace

namespace {

// Overrides nothing, which makes it the type without updates.
class Quiet : public Component {};

class Ticking : public Component {
  public:
    int ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

TEST_F(LifecycleTest, TypesWithoutUpdatesAreLearntOnceAndNewTypesStillRun) {
    auto* quiet = GameObject::Create("q")->AddComponent<Quiet>();
    Step(3);
    // Asked after three frames, so that the engine has had the chance to learn that this type has
    // neither kind of update.
    EXPECT_TRUE(Component::TypeLacks(quiet->typeIndex(), Component::kNoUpdate));
    EXPECT_TRUE(Component::TypeLacks(quiet->typeIndex(), Component::kNoFixedUpdate));
    // A type met later, with an update and a fixed update of its own, is still called.
    auto* ticking = GameObject::Create("t")->AddComponent<Ticking>();
    auto* fixed = GameObject::Create("f")->AddComponent<FixedCounter>();
    Step(4);
    EXPECT_EQ(ticking->ticks, 4);  // started and updated in each of the four frames
    EXPECT_GT(fixed->steps, 0);
    EXPECT_FALSE(Component::TypeLacks(ticking->typeIndex(), Component::kNoUpdate));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, FindObjectsOfTypeSeesLiveComponentsOnly) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Quiet>();
    GameObject* b = GameObject::Create("b", a);
    b->AddComponent<Quiet>();
    b->SetActive(false);
    GameObject::Create("c")->AddComponent<Ticking>();
    // The plain search skips b, which is inactive; passing true includes it. Searching for the
    // base class finds derived types too: two Quiet and one Ticking.
    EXPECT_EQ(FindObjectsOfType<Quiet>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Quiet>(true).size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Component>(true).size(), 3u);
    Destroy(a);
    Step();
    EXPECT_TRUE(FindObjectsOfType<Quiet>(true).empty());
    EXPECT_EQ(FindObjectsOfType<Ticking>().size(), 1u);
}

}  // namespace

namespace {

std::vector<std::string>* gUpdates = nullptr;

// Notes its object's name in every Update and FixedUpdate.
class OrderProbe : public Component {
  protected:
    void Update() override { Note(""); }
    void FixedUpdate() override { Note("fixed "); }

  private:
    // The prefix lets a test tell fixed steps from updates in the one list.
    void Note(const char* what) {
        if (gUpdates)
            gUpdates->push_back(what + gameObject()->name);
    }
};

// The frame's update order is kept between frames: every change of the tree between two frames
// shows in the next one's updates, in tree order.
TEST_F(LifecycleTest, UpdatesFollowEveryChangeOfTheTreeFromTheNextFrame) {
    std::vector<std::string> updates;
    gUpdates = &updates;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    a->AddComponent<OrderProbe>();
    auto* bProbe = b->AddComponent<OrderProbe>();
    Step();
    // Runs one frame and returns the names from Update alone. Fixed steps are left out because
    // their number differs from frame to frame.
    auto updated = [&] {
        updates.clear();
        Step();
        std::vector<std::string> plain;
        for (const std::string& u : updates)
            if (u.rfind("fixed ", 0) != 0)
                plain.push_back(u);
        return plain;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(updated(), (Names{"a", "b"}));
    b->SetSiblingIndex(0);
    EXPECT_EQ(updated(), (Names{"b", "a"}));
    bProbe->SetEnabled(false);
    EXPECT_EQ(updated(), (Names{"a"}));
    bProbe->SetEnabled(true);
    a->SetActive(false);
    EXPECT_EQ(updated(), (Names{"b"}));
    a->SetActive(true);
    GameObject* c = GameObject::Create("c", root);
    c->AddComponent<OrderProbe>();
    EXPECT_EQ(updated(), (Names{"b", "a", "c"}));  // c starts in this frame and updates in it
    c->SetParent(nullptr);
    // The tree is now root, b, a with c as a second root after it, so the order of updates stays
    // as it was.
    a->SetParent(b);
    EXPECT_EQ(updated(), (Names{"b", "a", "c"}));
    // Takes a along, which has become a child of b.
    Destroy(b);
    EXPECT_EQ(updated(), (Names{"b", "a", "c"}));  // destroyed at the end of the frame
    EXPECT_EQ(updated(), (Names{"c"}));
    c->AddComponent<OrderProbe>();
    updated();
    EXPECT_EQ(updated(), (Names{"c", "c"}));
    // The fixed steps (three or four in a frame) follow the same tree.
    updates.clear();
    Step();
    // Both probes on c update once, so everything else in the list must be a fixed step. With at
    // least three steps for each probe, the list holds 2 + 2 * 3 = 8 entries or more.
    EXPECT_EQ(updates.size(), static_cast<size_t>(std::count(updates.begin(), updates.end(), "fixed c")) + 2);
    EXPECT_GE(updates.size(), 2u + 2 * 3);
    gUpdates = nullptr;
}

// The update order is made from the components that have an Update, placed by their path in the
// tree, rather than by walking every object: after any mix of changes it must still be the walk's.
TEST_F(LifecycleTest, UpdateOrderIsTheTreeWalksAfterAnyChanges) {
    std::vector<std::string> updates;
    gUpdates = &updates;
    // The fixed seed gives the same changes in every run, so a failing frame can be reproduced.
    std::mt19937 rng(7);
    // Gives a number from 0 to n - 1; n must not be 0.
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 30; ++i) {
        // The test for an empty list must come first, as it keeps pick from dividing by zero.
        // After that, about one object in four becomes a root.
        GameObject* parent = objects.empty() || pick(4) == 0 ? nullptr : objects[pick(objects.size())].get();
        GameObject* g = GameObject::Create(std::string("o").append(std::to_string(i)), parent);
        if (pick(2) == 0)
            g->AddComponent<OrderProbe>();
        objects.emplace_back(g);
    }
    for (int frame = 0; frame < 200; ++frame) {
        for (int change = 0; change < 3; ++change) {
            GameObject* g = objects[pick(objects.size())].get();
            GameObject* other = objects[pick(objects.size())].get();
            switch (pick(6)) {
                case 0:
                    // The other object may be g itself or lie below it. Whatever tree results, the
                    // test asks just that updates and walk agree on it.
                    g->SetParent(pick(5) == 0 ? nullptr : other);
                    break;
                case 1:
                    g->SetSiblingIndex(static_cast<int>(pick(4)));
                    break;
                case 2:
                    g->SetActive(!g->activeSelf());
                    break;
                case 3:
                    // Can give an object several probes; its name then appears once for each
                    // enabled one.
                    g->AddComponent<OrderProbe>();
                    break;
                case 4:
                    if (auto* probe = g->GetComponent<OrderProbe>())
                        probe->SetEnabled(!probe->enabled());
                    break;
                default:
                    break;  // a frame with fewer changes
            }
        }
        updates.clear();
        Step();
        std::vector<std::string> plain;
        for (const std::string& u : updates)
            if (u.rfind("fixed ", 0) != 0)
                plain.push_back(u);
        // Walking after the Step is valid because the probes just note names, so the tree is still
        // the one the frame ran on.
        std::vector<Ref<Component>> walk;
        for (GameObject* root : World::Get().rootObjects())
            World::Get().AppendTreeOrder(root, walk, true, Component::kNoUpdate);
        std::vector<std::string> expected;
        for (auto& ref : walk)
            if (dynamic_cast<OrderProbe*>(ref.get()))
                expected.push_back(ref->gameObject()->name);
        ASSERT_EQ(plain, expected) << "frame " << frame;
    }
    gUpdates = nullptr;
}

}  // namespace
