/*
 * Checks which object a pointer position hits and which handlers then hear about it, in what
 * order. Small handler components write "<object> <event>" lines through one global pointer into
 * the running test's list, and the tests compare that list with the exact sequence expected.
 * Pointer calls dispatch at once, whereas the Queue variants wait for the next Step. The trees are
 * laid out around a canvas centre of (640, 360), so a box offset by 300 is centred at x 940. Tests
 * clear the list between scenarios but keep the tree, so later scenarios start from where earlier
 * ones left the objects.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestUtil.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using uitest::Box;

namespace {

// Points at the running test's list from SetUp to TearDown and is null otherwise. Components reach
// the list through it because they have no link to the fixture.
std::vector<std::string>* gEvents = nullptr;

// Does nothing while no list is set, so a handler called outside a test is harmless here.
void Note(const Component* c, const std::string& what) {
    if (gEvents)
        gEvents->push_back(c->gameObject()->name + " " + what);
}

// Receives every pointer event and writes it down as "<object> <event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    void OnPointerDown(PointerEventData&) override { Note(this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(this, "up"); }
    void OnPointerClick(PointerEventData&) override { Note(this, "click"); }
    void OnBeginDrag(PointerEventData&) override { Note(this, "begin"); }
    void OnDrag(PointerEventData&) override { Note(this, "drag"); }
    void OnEndDrag(PointerEventData&) override { Note(this, "end"); }
};

// A card's drag handle, as a game writes it: it lifts the card out of its row onto the canvas and
// stops its picture catching hits, so that the zone under the finger receives the drop.
class Handle : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    // Set by a test to have the card destroy itself from inside its own drag callback.
    bool destroyOnDrag = false;
    void OnBeginDrag(PointerEventData&) override {
        Note(this, "begin");
        // Without this the card, which follows the pointer, could take the hit meant for the zone
        // below it. OnEndDrag turns it back on.
        GetComponent<Image>()->raycastTarget = false;
        // Runs before the first OnDrag, so the moves already apply to a child of the canvas.
        gameObject()->SetParent(canvasObject.get());
    }
    void OnDrag(PointerEventData& e) override {
        Note(this, "drag");
        Vec3 p = transform().position();
        // Works on the world position, since the parent changed when the drag began. Adding the
        // delta keeps the grab point under the pointer, provided the deltas add up to the whole
        // distance moved.
        transform().SetPosition({p.x + e.delta.x, p.y + e.delta.y, 0});
        if (destroyOnDrag)
            Destroy(gameObject());
    }
    void OnEndDrag(PointerEventData& e) override {
        Note(this, "end");
        // The event must still name the dragged card here, after a drop has been handled.
        EXPECT_TRUE(e.pointerDrag == gameObject());
        GetComponent<Image>()->raycastTarget = true;
    }
    // Must be set before a drag starts, because OnBeginDrag reparents the card to it.
    Ref<GameObject> canvasObject;
};

// Records enter and exit only; having no press or drag handlers, it adds nothing else to the list.
class Hover : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    void OnPointerEnter(PointerEventData&) override { Note(this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(this, "exit"); }
};

// Records a drop with the name of the dragged object, or "?" if the event carries none.
class Zone : public Component, public IDropHandler {
  public:
    // Makes the zone disable the card's Handle during the drop, before the end of drag is due. The
    // dragged object must then have a Handle, as the result of GetComponent is used directly.
    bool disableHandle = false;
    void OnDrop(PointerEventData& e) override {
        Note(this, "drop " + (e.pointerDrag ? e.pointerDrag->name : std::string("?")));
        if (disableHandle && e.pointerDrag)
            e.pointerDrag->GetComponent<Handle>()->SetEnabled(false);
    }
};

class EventSystemTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        gEvents = &events;
        canvas = Canvas::CreateRoot("Canvas");
    }
    void TearDown() override {
        // Cleared before the base class tears down, so events raised during that are not recorded.
        gEvents = nullptr;
        HeadlessFixture::TearDown();
    }
    void Tap(Vec2 p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    // Moves in equal steps, the last one exactly on the target, then releases there. Dragging from
    // x 640 to 670 in two steps sends 655 and 670. The cast avoids an integer division, which
    // would give 0 for each step but the last.
    void Drag(Vec2 from, Vec2 to, int steps = 3) {
        EventSystem::PointerDown(from);
        for (int i = 1; i <= steps; ++i)
            EventSystem::PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        EventSystem::PointerUp(to);
    }
    // Gives "none" for a miss, so that a failed check prints a readable name.
    std::string Hit(Vec2 p) {
        GameObject* g = EventSystem::Raycast(p);
        return g ? g->name : "none";
    }

    std::vector<std::string> events;
    GameObject* canvas = nullptr;
};

const Vec2 kCentre{640, 360};

TEST_F(EventSystemTest, HitTestPicksTheTopMostTarget) {
    GameObject* back = Box("back", canvas, {400, 400});
    GameObject* front = Box("front", canvas, {100, 100});
    // Centred at x 790, inside the back box (440..840) but clear of the front one (590..690).
    GameObject* child = Box("child", back, {50, 50}, {150, 0});
    Box("label", front, {100, 100}, {}, false)->AddComponent<Text>()->text = "not a target by default";
    EXPECT_EQ(Hit(kCentre), "front");  // the later sibling draws on top
    EXPECT_EQ(Hit({790, 360}), "child");
    // y 530 is still within the back box, which reaches 560, but above the front one, which ends
    // at 410.
    EXPECT_EQ(Hit({640, 530}), "back");
    EXPECT_EQ(Hit({10, 10}), "none");

    // A canvas of higher sorting order is on top even when made first; a lower one is below.
    GameObject* over = Canvas::CreateRoot("Over", 5);
    Box("overlay", over, {20, 20});
    GameObject* under = Canvas::CreateRoot("Under", -1);
    // Large enough to cover the whole screen, so the corner that hit nothing before now hits this
    // lowest canvas.
    Box("underlay", under, {2000, 2000});
    EXPECT_EQ(Hit(kCentre), "overlay");
    EXPECT_EQ(Hit({10, 10}), "underlay");
    // Hidden so that the centre falls to the first canvas again for the cases below.
    over->SetActive(false);

    // Each case takes the front box out of hit testing in one way and then undoes it, so the next
    // case starts from the same tree.
    struct Case {
        const char* name;
        void (*hide)(GameObject* front);
        void (*show)(GameObject* front);
    };
    const Case cases[] = {
        {"raycastTarget off", [](GameObject* f) { f->GetComponent<Image>()->raycastTarget = false; },
         [](GameObject* f) { f->GetComponent<Image>()->raycastTarget = true; }},
        {"image disabled", [](GameObject* f) { f->GetComponent<Image>()->SetEnabled(false); },
         [](GameObject* f) { f->GetComponent<Image>()->SetEnabled(true); }},
        {"inactive", [](GameObject* f) { f->SetActive(false); }, [](GameObject* f) { f->SetActive(true); }},
        {"group not blocking", [](GameObject* f) { f->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [](GameObject* f) { Destroy(f->GetComponent<CanvasGroup>()); }},
        {"scaled to nothing (a card flip edge-on)",
         [](GameObject* f) { f->transform().localEulerAngles.y = 90; },
         [](GameObject* f) { f->transform().localEulerAngles.y = 0; }},
    };
    for (const Case& c : cases) {
        c.hide(front);
        // The back box lies under the centre too, so a hidden front one must let the hit through
        // to it.
        EXPECT_EQ(Hit(kCentre), "back") << c.name;
        c.show(front);
        // Needed for the case that destroys its CanvasGroup: the component goes at the end of the
        // frame.
        Step();
        EXPECT_EQ(Hit(kCentre), "front") << c.name;
    }
    // A non-blocking group above the whole tree lets the hit fall through to the canvas below.
    canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(Hit(kCentre), "underlay");
    (void)child;
}

TEST_F(EventSystemTest, ClippingViewportsHideContentOutsideThem) {
    GameObject* view = Box("view", canvas, {200, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("content", view, {200, 400}, {}, false);
    scroll->content = content;
    Box("item", content, {200, 50}, {0, 100});  // centre y 460: outside the 310..410 viewport
    Box("visible", content, {200, 50});
    EXPECT_EQ(Hit({640, 460}), "none");
    EXPECT_EQ(Hit({640, 360}), "visible");
    Rect clip;
    // The clip is the viewport in world units as left, bottom, right, top. It is the same for this
    // child although the child lies outside it.
    ASSERT_TRUE(RectMask::ClipRectFor(content->child(0), &clip));
    EXPECT_EQ(clip, (Rect{540, 310, 740, 410}));
    // The canvas has no clipping object above it, so there is no clip to report.
    EXPECT_FALSE(RectMask::ClipRectFor(view->parent(), &clip));

    // A RectMask clips the same way, intersected with any clip above it.
    GameObject* masked = Box("masked", canvas, {100, 100}, {-400, 0}, false);
    masked->AddComponent<RectMask>();
    // The mask spans x 190..290 and this box 90..390, so x 140 is on the box but outside the mask.
    Box("wide", masked, {300, 20});
    EXPECT_EQ(Hit({240, 360}), "wide");
    EXPECT_EQ(Hit({140, 360}), "none");
    ASSERT_TRUE(RectMask::ClipRectFor(masked->child(0), &clip));
    EXPECT_EQ(clip, (Rect{190, 310, 290, 410}));
}

TEST_F(EventSystemTest, TapClicksAndDragDoesNot) {
    GameObject* a = Box("a", canvas, {100, 100});
    a->AddComponent<Recorder>();
    Box("b", canvas, {100, 100}, {300, 0})->AddComponent<Recorder>();
    GameObject* icon = Box("icon", a, {20, 20});  // a hit on a child goes to the nearest handler above

    Tap({650, 360});
    EXPECT_EQ(events, (std::vector<std::string>{"a down", "a up", "a click"}));

    events.clear();
    // The icon has no handler of its own, so the whole tap is recorded under its parent's name.
    Tap(icon->transform().position().xy());
    EXPECT_EQ(events, (std::vector<std::string>{"a down", "a up", "a click"}));

    events.clear();
    Drag({640, 360}, {645, 362});  // within the drag threshold: still a tap
    EXPECT_EQ(events, (std::vector<std::string>{"a down", "a up", "a click"}));

    events.clear();
    Drag({640, 360}, {670, 360}, 2);
    // Each move covers 15. The first already passes the threshold and gives both begin and drag,
    // the second one more drag. The release comes before the end of drag, and no click follows.
    EXPECT_EQ(events, (std::vector<std::string>{"a down", "a begin", "a drag", "a drag", "a up", "a end"}));

    events.clear();
    EventSystem::PointerDown({640, 360});
    EventSystem::PointerUp({940, 360});  // released over another object: no click on either
    // The pointer jumped 300 with no move in between, so no drag began either, although the object
    // handles drags.
    EXPECT_EQ(events, (std::vector<std::string>{"a down", "a up"}));
}

TEST_F(EventSystemTest, PointerEnterAndExitFollowTheHoveredHandlers) {
    GameObject* a = Box("a", canvas, {100, 100});
    a->AddComponent<Hover>();
    Box("inner", a, {20, 20});
    Box("b", canvas, {100, 100}, {300, 0})->AddComponent<Hover>();
    GameObject* c = Box("c", canvas, {100, 100}, {-300, 0});
    c->AddComponent<Hover>();
    // Unlike the inner box of a, this one has its own handler and must be reported separately from
    // c.
    Box("nested", c, {20, 20})->AddComponent<Hover>();
    EventSystem::PointerHover({640, 360});
    EventSystem::PointerHover({645, 365});  // over a child of a: still a
    EventSystem::PointerHover({940, 360});
    EventSystem::PointerHover({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"a enter", "a exit", "b enter", "b exit"}));
    // A handler inside another: both hear the pointer, the inner one only while over it.
    events.clear();
    // Inside c (x 290..390) but left of the nested box (330..350).
    EventSystem::PointerHover({310, 330});
    EventSystem::PointerHover({340, 360});
    // Coming back from the nested box must not enter c again, since the pointer never left it.
    EventSystem::PointerHover({310, 330});
    EventSystem::PointerLeft();
    EXPECT_EQ(events, (std::vector<std::string>{"c enter", "nested enter", "nested exit", "c exit"}));
    // A finger hovers nothing: its press clears what the mouse left hovered.
    events.clear();
    EventSystem::PointerHover({640, 360});
    // The press itself ends the hover on a; the move to b and the release there bring no enter.
    EventSystem::PointerDown({640, 360});
    EventSystem::PointerMove({940, 360});
    EventSystem::PointerUp({940, 360});
    EXPECT_EQ(events, (std::vector<std::string>{"a enter", "a exit"}));
}

TEST_F(EventSystemTest, DropReachesTheZoneBeforeTheDraggedObjectsEndOfDrag) {
    GameObject* zone = Box("zone", canvas, {300, 300}, {300, 0});
    auto* zoneHandler = zone->AddComponent<Zone>();
    GameObject* row = Box("row", canvas, {400, 100}, {-300, 0});
    GameObject* card = Box("card", row, {60, 90});
    card->AddComponent<Handle>()->canvasObject = canvas;

    Drag(card->transform().position().xy(), {940, 360});
    // The 600 to the zone is covered in three moves of 200, each giving one drag. The drop comes
    // before the end of drag, so the zone can act on the card first.
    EXPECT_EQ(events, (std::vector<std::string>{"card begin", "card drag", "card drag", "card drag",
                                                "zone drop card", "card end"}));
    EXPECT_EQ(card->parent(), canvas);  // reparented by its handle mid-drag
    EXPECT_FALSE(EventSystem::pointerDown());

    // A zone that switches the handle off while taking the card: no end of drag follows.
    events.clear();
    zoneHandler->disableHandle = true;
    // Starts from where the first drag left the card and ends at (900, 300), still inside the
    // zone.
    Drag(card->transform().position().xy(), {900, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"card begin", "card drag", "card drag", "card drag",
                                                "zone drop card"}));

    // Dropped where there is no zone: only the end of drag.
    events.clear();
    card->GetComponent<Handle>()->SetEnabled(true);
    // The handle was disabled before its OnEndDrag could restore this, so it is set by hand;
    // otherwise the card could not be picked up again.
    card->GetComponent<Image>()->raycastTarget = true;
    // One step makes one drag, and (100, 600) is well outside the zone.
    Drag(card->transform().position().xy(), {100, 600}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"card begin", "card drag", "card end"}));
}

TEST_F(EventSystemTest, DraggedObjectDestroyedMidDragEndsQuietly) {
    GameObject* zone = Box("zone", canvas, {300, 300}, {300, 0});
    zone->AddComponent<Zone>();
    GameObject* card = Box("card", canvas, {60, 90}, {-300, 0});
    auto* handle = card->AddComponent<Handle>();
    handle->canvasObject = canvas;
    handle->destroyOnDrag = true;
    // Turns false once the card is destroyed, which the raw pointer could not show.
    Ref<GameObject> cardRef = card;

    EventSystem::PointerDown({340, 360});
    // This one move begins the drag, delivers it and has the card call Destroy on itself.
    EventSystem::PointerMove({400, 360});
    Step();  // the card is gone at the end of this frame
    ASSERT_FALSE(cardRef);
    // The pointer goes on over the zone and is released there. With the dragged object gone, no
    // drag, drop or end of drag may follow.
    EventSystem::PointerMove({700, 360});
    EventSystem::PointerMove({940, 360});
    EventSystem::PointerUp({940, 360});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"card begin", "card drag"}));
    EXPECT_EQ(EventSystem::draggedObject(), nullptr);
}

TEST_F(EventSystemTest, QueuedInputIsDispatchedInTheInputStepAndBackKeyIsRaised) {
    Box("a", canvas, {100, 100})->AddComponent<Recorder>();
    int backs = 0;
    auto sub = EventSystem::backKeyPressed.Subscribe([&] { ++backs; });
    EventSystem::QueuePointerDown(kCentre);
    EventSystem::QueuePointerUp(kCentre);
    EventSystem::QueueBackKey();
    // Queued input stays out of sight of handlers and subscribers until a frame runs.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backs, 0);
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a down", "a up", "a click"}));
    EXPECT_EQ(backs, 1);
    // Called directly, it reaches the subscriber without a frame.
    EventSystem::BackKey();
    EXPECT_EQ(backs, 2);

    // Moves queued in a row reach the handlers as one, carrying the whole distance.
    events.clear();
    GameObject* card = Box("card", canvas, {60, 90}, {-300, 0});
    card->AddComponent<Handle>()->canvasObject = canvas;
    EventSystem::QueuePointerDown({340, 360});
    // The moves add up to 60 from the press at x 340. Merged into one, they must carry all 60: the
    // last 20 alone would leave the card at 360, not 400.
    for (float x : {360.f, 380.f, 400.f})
        EventSystem::QueuePointerMove({x, 360});
    EventSystem::QueuePointerUp({400, 360});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"card begin", "card drag", "card end"}));
    EXPECT_FLOAT_EQ(card->transform().position().x, 400);
}

TEST_F(EventSystemTest, ButtonRunsOnlyWhenInteractableUpTheTree) {
    GameObject* panel = Box("panel", canvas, {400, 400}, {}, false);
    GameObject* go = Box("button", panel, {100, 50});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // Press runs the click listeners directly and returns whether it did; the tap after it makes
    // the count 2.
    EXPECT_TRUE(button->Press());
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);

    // The group is on the parent, so the button must look up the tree to find that it may not be
    // used.
    auto* group = panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(button->Press());
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    group->interactable = true;

    // From here each switch is turned off alone and back on: the button's own flag, the component,
    // then the object.
    button->interactable = false;
    EXPECT_FALSE(button->Press());
    button->interactable = true;
    button->SetEnabled(false);
    EXPECT_FALSE(button->Press());
    button->SetEnabled(true);
    go->SetActive(false);
    EXPECT_FALSE(button->Press());
    go->SetActive(true);
    EXPECT_TRUE(button->Press());
    // Only the last press added to the count, so the refused ones never reached the listener.
    EXPECT_EQ(clicks, 3);
}

}  // namespace
