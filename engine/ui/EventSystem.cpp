#include "engine/ui/EventSystem.h"

#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyCapture.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

Event<> EventSystem::backKeyPressed;
Event<char> EventSystem::keyPressed;

namespace {

// One pointer gesture, from press to release. Only handles: handlers may destroy or move anything.
struct Gesture {
    bool down = false;
    bool dragging = false;
    Vec2 pressPosition, lastPosition;
    Ref<GameObject> pressHit;      // the object hit by the press
    Ref<GameObject> pointerPress;  // nearest click or drag target of the press
    Ref<GameObject> clickTarget;   // nearest click handler of the press
    Ref<GameObject> dragTarget;    // the object receiving drag events once a drag began
    Ref<GameObject> enter;         // the top-most object under the pointer
    EventSystem::Source source = EventSystem::Source::Touch;
};

// What a hovering mouse is over, kept across gestures (hover needs no press): the top-most hit, and
// it and its parents that have enter or exit handlers, the hit's end first.
Ref<GameObject> gHoverHit;
std::vector<Ref<GameObject>> gHovered;
// Whether a mouse is over the window (not left, not taken over by a finger), and until when (real
// time) hover follows a still mouse frame by frame: for a while after a click, whose answer may put
// another control under it (a button after a flight, a dialog).
bool gMouseInside = false;
double gRefreshUntil = -1;
constexpr double kRefreshAfterClick = 1.0;

Gesture& Current() {
    static Gesture g;
    return g;
}

struct QueuedInput {
    enum class Kind { Down, Move, Up, Back, Scroll, Key, Hover, Left } kind;
    Vec2 position;
    float dy = 0;
    char key = 0;
    EventSystem::Source source = EventSystem::Source::Touch;
};

std::vector<QueuedInput>& Queue() {
    static std::vector<QueuedInput> q;
    return q;
}

int gInputHook = 0;

const bool kStaticsReset = Statics::Register([] { EventSystem::Reset(); });

template <class I>
bool HasHandler(const GameObject* g) {
    for (Component* c : g->components())
        if (dynamic_cast<I*>(c) && c->isActiveAndEnabled())
            return true;
    return false;
}

// The hit object or its nearest parent with an active, enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* g = from; g; g = g->parent())
        if (HasHandler<I>(g))
            return g;
    return nullptr;
}

// Calls every component of target implementing I that is still alive, active and enabled when its
// turn comes (an earlier handler may disable or destroy the others).
template <class I, class F>
void Execute(GameObject* target, F&& call) {
    if (!target)
        return;
    std::vector<Ref<Component>> handlers;
    for (Component* c : target->components())
        if (dynamic_cast<I*>(c))
            handlers.emplace_back(c);
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled())
            call(*dynamic_cast<I*>(c));
    }
}

PointerEventData MakeData(const Gesture& g, Vec2 position, Vec2 delta) {
    PointerEventData e;
    e.position = position;
    e.pressPosition = g.pressPosition;
    e.delta = delta;
    e.pointerPress = g.pointerPress;
    e.pointerDrag = g.dragTarget;
    e.pointerEnter = g.enter;
    e.dragging = g.dragging;
    return e;
}

// The state of one hit test: the point, and the viewports of the ScrollRects above the walk.
struct HitWalk {
    Vec2 point;
    std::vector<const GameObject*> viewports;
};

// Whether a rect with this world map contains the point; a rect scaled to nothing (a card flip seen
// edge-on) contains nothing, as its inverse would be meaningless.
bool RectContains(const Transform& t, const Affine2& world, Vec2 p) {
    if (std::fabs(world.a * world.d - world.b * world.c) < 1e-6f)
        return false;
    Vec2 local = world.Inverse().Apply(p);
    Vec2 s = t.size();
    float x0 = -t.pivot.x * s.x, y0 = -t.pivot.y * s.y;
    return local.x >= x0 && local.x <= x0 + s.x && local.y >= y0 && local.y <= y0 + s.y;
}

// What a component's type means to the hit test. dynamic_cast compares type names and dominates the
// walk, so each dynamic type is classified once and looked up by its type_info's address.
enum HitRole : uint8_t { kNone = 0, kGraphic = 1, kGroup = 2, kMask = 4, kScroll = 8 };

uint8_t RoleOf(Component* c) {
    static std::unordered_map<const std::type_info*, uint8_t> roles;
    const std::type_info* type = &typeid(*c);
    auto it = roles.find(type);
    if (it != roles.end())
        return it->second;
    uint8_t role = (dynamic_cast<Graphic*>(c) ? kGraphic : 0) | (dynamic_cast<CanvasGroup*>(c) ? kGroup : 0) |
                   (dynamic_cast<RectMask*>(c) ? kMask : 0) | (dynamic_cast<ScrollRect*>(c) ? kScroll : 0);
    roles.emplace(type, role);
    return role;
}

// The hit test below one object: children are drawn after their parent and later siblings after
// earlier ones, so walking in reverse and taking the first hit finds the top-most graphic. Each level
// passes its world map down, so no object's map is computed twice.
GameObject* HitBelow(GameObject* g, const Affine2& parentWorld, bool clipped, Rect clip, HitWalk& walk) {
    if (!g->activeSelf())
        return nullptr;
    const Transform& t = g->transform();
    size_t viewportsBefore = walk.viewports.size();
    bool clipsHere = false, target = false;
    for (Component* c : g->components()) {
        uint8_t role = RoleOf(c);
        if (role == kNone || !c->enabled())
            continue;
        // The casts below are static: the role says what the component is.
        if ((role & kGroup) && !static_cast<CanvasGroup*>(c)->blocksRaycasts) {
            walk.viewports.resize(viewportsBefore);
            return nullptr;
        }
        if (role & kGraphic)
            target = target || static_cast<Graphic*>(c)->raycastTarget;
        if (role & kMask)
            clipsHere = true;
        if (role & kScroll)
            walk.viewports.push_back(static_cast<ScrollRect*>(c)->viewportObject());
    }
    for (const GameObject* v : walk.viewports)
        if (v == g)
            clipsHere = true;
    if (clipsHere) {
        Rect r = Rect::WorldBoundsOf(t);
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    }
    GameObject* hit = nullptr;
    // Nothing below a clipping rect that misses the point can be hit.
    if (!clipped || clip.Contains(walk.point)) {
        Affine2 world = parentWorld * t.LocalToParent();
        for (int i = g->childCount() - 1; i >= 0 && !hit; --i)
            hit = HitBelow(g->child(i), world, clipped, clip, walk);
        if (!hit && target && RectContains(t, world, walk.point))
            hit = g;
    }
    walk.viewports.resize(viewportsBefore);
    return hit;
}

}  // namespace

static void UpdateHover(GameObject* hit, Vec2 position);

GameObject* EventSystem::Raycast(Vec2 canvasPos) {
    std::vector<GameObject*> canvases = Canvas::CanvasesInDrawOrder();
    HitWalk walk{canvasPos, {}};
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* canvas = *it;
        GameObject* above = canvas->parent();
        if (above && !CanvasGroup::BlocksRaycastsAt(above))
            continue;
        Rect clip;
        bool clipped = above && RectMask::ClipRectFor(above, &clip);
        Affine2 parentWorld = above ? above->transform().LocalToWorld() : Affine2{};
        if (GameObject* hit = HitBelow(canvas, parentWorld, clipped, clip, walk))
            return hit;
    }
    return nullptr;
}

void EventSystem::PointerDown(Vec2 canvasPos, Source source) {
    if (Current().down)
        PointerUp(Current().lastPosition);  // a lost release ends the old gesture first
    Gesture& g = Current();
    g = Gesture{};
    g.down = true;
    g.source = source;
    g.pressPosition = g.lastPosition = canvasPos;
    Ref<GameObject> pressed = Raycast(canvasPos);
    // A finger leaves nothing hovered behind it.
    gMouseInside = source == Source::Mouse;
    UpdateHover(source == Source::Mouse ? pressed.get() : nullptr, canvasPos);
    GameObject* hit = pressed.get();
    g.enter = hit;
    g.pressHit = hit;
    g.clickTarget = FindHandler<IPointerClickHandler>(hit);
    for (GameObject* o = hit; o; o = o->parent()) {
        if (HasHandler<IPointerClickHandler>(o) || HasHandler<IBeginDragHandler>(o) ||
            HasHandler<IDragHandler>(o)) {
            g.pointerPress = o;
            break;
        }
    }
    Ref<GameObject> downTarget = FindHandler<IPointerDownHandler>(hit);
    PointerEventData e = MakeData(g, canvasPos, {});
    Ref<GameObject> hitRef = hit;
    InputField::PointerPressedOn(hitRef.get());
    Execute<IPointerDownHandler>(downTarget.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

// Sends exit to every object the pointer left (the deepest first), then enter to every one it came
// over (the outermost first); an object still under the pointer hears neither.
static void UpdateHover(GameObject* hit, Vec2 position) {
    gHoverHit = hit;
    std::vector<Ref<GameObject>> now;
    for (GameObject* o = hit; o; o = o->parent())
        if (HasHandler<IPointerEnterHandler>(o) || HasHandler<IPointerExitHandler>(o))
            now.emplace_back(o);
    if (now.empty() && gHovered.empty())
        return;
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        for (const auto& r : list)
            if (r == o)
                return true;
        return false;
    };
    std::vector<Ref<GameObject>> before = std::move(gHovered);
    gHovered = now;
    PointerEventData e = MakeData(Current(), position, {});
    for (const auto& left : before)
        if (left && !contains(now, left))
            Execute<IPointerExitHandler>(left.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (*it && !contains(before, *it))
            Execute<IPointerEnterHandler>(it->get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::PointerHover(Vec2 canvasPos) {
    if (Current().down)
        return;  // a pressed pointer moves through PointerMove
    Current().lastPosition = canvasPos;
    gMouseInside = true;
    Ref<GameObject> hit = Raycast(canvasPos);
    UpdateHover(hit.get(), canvasPos);
}

void EventSystem::PointerLeft() {
    gMouseInside = false;
    UpdateHover(nullptr, Current().lastPosition);
}

void EventSystem::PointerMove(Vec2 canvasPos) {
    Vec2 delta = canvasPos - Current().lastPosition;
    Current().lastPosition = canvasPos;
    Gesture& g = Current();
    if (!g.down)
        return;
    Ref<GameObject> hit = Raycast(canvasPos);
    UpdateHover(g.source == Source::Mouse ? hit.get() : nullptr, canvasPos);
    g.enter = hit;
    if (!g.dragging && g.pressHit && (canvasPos - g.pressPosition).Length() > dragThreshold) {
        GameObject* target = nullptr;
        for (GameObject* o = g.pressHit.get(); o && !target; o = o->parent())
            if (HasHandler<IBeginDragHandler>(o) || HasHandler<IDragHandler>(o))
                target = o;
        if (target) {
            g.dragTarget = target;
            g.dragging = true;
            PointerEventData e = MakeData(g, canvasPos, delta);
            Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        }
    }
    // Look the gesture up again: a begin-drag handler may have started a new one.
    Gesture& now = Current();
    if (now.dragging && now.dragTarget) {
        PointerEventData e = MakeData(now, canvasPos, delta);
        Execute<IDragHandler>(now.dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::PointerUp(Vec2 canvasPos) {
    if (!Current().down)
        return;
    // Handlers may start a new gesture: finish this one from a copy.
    Gesture g = Current();
    Current() = Gesture{};
    Current().lastPosition = canvasPos;
    Vec2 delta = canvasPos - g.lastPosition;
    g.enter = Raycast(canvasPos);
    PointerEventData e = MakeData(g, canvasPos, delta);
    Execute<IPointerUpHandler>(FindHandler<IPointerUpHandler>(g.pressHit.get()),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (g.dragging) {
        Ref<GameObject> dragged = g.dragTarget;
        if (dragged) {
            // The drop goes first, so the zone can take the object before its own end of drag.
            GameObject* zone = FindHandler<IDropHandler>(Raycast(canvasPos));
            e = MakeData(g, canvasPos, delta);
            Execute<IDropHandler>(zone, [&](IDropHandler& h) { h.OnDrop(e); });
        }
        // Only a drag handler still alive, active and enabled hears the end of its drag.
        if (dragged) {
            e = MakeData(g, canvasPos, delta);
            Execute<IEndDragHandler>(dragged.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
    } else {
        GameObject* upClick = FindHandler<IPointerClickHandler>(g.enter.get());
        if (upClick && g.clickTarget == upClick) {
            e = MakeData(g, canvasPos, delta);
            Execute<IPointerClickHandler>(upClick, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    // The drop or the click may have moved, hidden or replaced what lies under a mouse, at once or
    // a little later.
    if (g.source == Source::Mouse && !Current().down) {
        UpdateHover(Raycast(canvasPos), canvasPos);
        gRefreshUntil = Time::unscaledTime() + kRefreshAfterClick;
    }
}

void EventSystem::BackKey() {
    // What is in front of everything (a dialog, a full-screen ad) takes the key first, alone.
    if (KeyCapture::DeliverBack())
        return;
    backKeyPressed.Invoke();
}

void EventSystem::Key(char key) {
    if (KeyCapture::DeliverKey(key))
        return;
    keyPressed.Invoke(key);
}

void EventSystem::QueueKey(char key) {
    Queue().push_back({QueuedInput::Kind::Key, {}, 0, key});
}

void EventSystem::QueuePointerDown(Vec2 canvasPos, Source source) {
    Queue().push_back({QueuedInput::Kind::Down, canvasPos, 0, 0, source});
}

void EventSystem::QueuePointerMove(Vec2 canvasPos) {
    Queue().push_back({QueuedInput::Kind::Move, canvasPos});
}

void EventSystem::QueuePointerHover(Vec2 canvasPos) {
    Queue().push_back({QueuedInput::Kind::Hover, canvasPos});
}

void EventSystem::QueuePointerLeft() {
    Queue().push_back({QueuedInput::Kind::Left, {}});
}

void EventSystem::QueuePointerUp(Vec2 canvasPos) {
    Queue().push_back({QueuedInput::Kind::Up, canvasPos});
}

void EventSystem::QueueBackKey() {
    Queue().push_back({QueuedInput::Kind::Back, {}});
}

void EventSystem::QueueScroll(Vec2 canvasPos, float dy) {
    Queue().push_back({QueuedInput::Kind::Scroll, canvasPos, dy});
}

void EventSystem::Install() {
    if (gInputHook)
        return;
    gInputHook = Engine::AddHook(Engine::Phase::Input, [] {
        // Input queued by a handler waits for the next frame.
        std::vector<QueuedInput> batch = std::move(Queue());
        Queue().clear();
        for (size_t i = 0; i < batch.size(); ++i) {
            const QueuedInput& in = batch[i];
            // Moves in a row collapse into the last: a drag's deltas add up the same, and each move
            // costs a hit test.
            if ((in.kind == QueuedInput::Kind::Move || in.kind == QueuedInput::Kind::Hover) &&
                i + 1 < batch.size() && batch[i + 1].kind == in.kind)
                continue;
            switch (in.kind) {
                case QueuedInput::Kind::Down:
                    PointerDown(in.position, in.source);
                    break;
                case QueuedInput::Kind::Move:
                    PointerMove(in.position);
                    break;
                case QueuedInput::Kind::Hover:
                    PointerHover(in.position);
                    break;
                case QueuedInput::Kind::Left:
                    PointerLeft();
                    break;
                case QueuedInput::Kind::Up:
                    PointerUp(in.position);
                    break;
                case QueuedInput::Kind::Back:
                    BackKey();
                    break;
                case QueuedInput::Kind::Scroll:
                    ScrollRect::Scroll(in.position, in.dy);
                    break;
                case QueuedInput::Kind::Key:
                    Key(in.key);
                    break;
            }
        }
        if (gMouseInside && !Current().down && Time::unscaledTime() < gRefreshUntil) {
            Vec2 at = Current().lastPosition;
            UpdateHover(Raycast(at), at);
        }
    });
}

void EventSystem::Uninstall() {
    if (!gInputHook)
        return;
    Engine::RemoveHook(gInputHook);
    gInputHook = 0;
}

bool EventSystem::pointerDown() {
    return Current().down;
}

GameObject* EventSystem::draggedObject() {
    return Current().dragging ? Current().dragTarget.get() : nullptr;
}

GameObject* EventSystem::hoverObject() {
    return gHoverHit.get();
}

bool EventSystem::Hovers(const GameObject* object) {
    for (const GameObject* o = gHoverHit.get(); o && object; o = o->parent())
        if (o == object)
            return true;
    return false;
}

void EventSystem::Reset() {
    Current() = Gesture{};
    gHoverHit.reset();
    gHovered.clear();
    gMouseInside = false;
    gRefreshUntil = -1;
    Queue().clear();
    KeyCapture::ResetAll();
    dragThreshold = 10;
}

}  // namespace engine
