/*
 * Turns wheel, key, drag and normalized-position requests into one clamped content offset. Measure
 * puts both rects in the viewport's local space, ScrollBy and SetNormalizedPosition work out the
 * allowed move there, and MoveContent applies it, refreshes the bar and raises onValueChanged. No
 * scroll position is stored: it is measured from the transforms each time, so content moved or
 * resized elsewhere counts from the next call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// The box around a transform's rect corners, in another transform's local space.
void BoundsIn(const Transform& t, const Transform& space, Vec2* min, Vec2* size) {
    // Going through world space lets content sit at any depth under the viewport. All four corners
    // are mapped because rotation can make any of them the lowest or leftmost.
    Affine2 m = space.LocalToWorld().Inverse() * t.LocalToWorld();
    Vec2 s = t.size();
    float x0 = -t.pivot.x * s.x, y0 = -t.pivot.y * s.y;
    Vec2 lo = m.Apply({x0, y0}), hi = lo;
    for (Vec2 c : {m.Apply({x0 + s.x, y0}), m.Apply({x0, y0 + s.y}), m.Apply({x0 + s.x, y0 + s.y})}) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    *min = lo;
    *size = hi - lo;
}

}  // namespace

GameObject* ScrollRect::viewportObject() const {
    return viewport ? viewport.get() : gameObject();
}

bool ScrollRect::Measure(Extent* out) const {
    GameObject* view = viewportObject();
    if (!content || !view)
        return false;
    const Transform& vt = view->transform();
    BoundsIn(content->transform(), vt, &out->contentMin, &out->contentSize);
    Vec2 vs = vt.size();
    out->viewMin = {-vt.pivot.x * vs.x, -vt.pivot.y * vs.y};
    out->viewSize = vs;
    return true;
}

void ScrollRect::MoveContent(Vec2 localOffset) {
    // A move clamped to nothing raises no event. Both callers have had Measure succeed, so content
    // and viewport exist below.
    if (localOffset == Vec2{0, 0})
        return;
    const Transform& vt = viewportObject()->transform();
    Affine2 m = vt.LocalToWorld();
    // Subtracting the mapped origin drops the translation and keeps the scale and rotation.
    Vec2 worldOffset = m.Apply(localOffset) - m.Apply({0, 0});
    Transform& ct = content->transform();
    Vec3 p = ct.position();
    ct.SetPosition({p.x + worldOffset.x, p.y + worldOffset.y, p.z});
    RefreshScrollbar();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::RefreshScrollbar() {
    Extent e;
    if (!scrollbar || !Measure(&e))
        return;
    const bool more = e.contentSize.y > e.viewSize.y + 0.5f;
    if (scrollbar->activeSelf() != more)
        scrollbar->SetActive(more);
    if (!more || !scrollbarThumb)
        return;
    const float track = scrollbar->transform().size().y;
    // With 200 of 800 units in view, a 200-unit track gets a thumb of 50; the floor is 24, or the
    // whole track if shorter.
    const float thumb = std::max(track * e.viewSize.y / e.contentSize.y, std::min(track, 24.0f));
    // Measured from the track's centre: with that thumb, position 1 gives 75 and position 0 gives
    // -75, flush with the ends.
    const float y = (normalizedPosition().y - 0.5f) * (track - thumb);
    Transform& t = scrollbarThumb->transform();
    if (t.size().y != thumb)
        t.SetSize({t.size().x, thumb});
    if (t.localPosition.y != y)
        t.localPosition = {t.localPosition.x, y, t.localPosition.z};
}

Vec2 ScrollRect::normalizedPosition() const {
    Extent e;
    if (!Measure(&e))
        return {0, 0};
    // How far the content can travel: 500 units in a view of 200 leave 300, so a content bottom 75
    // below the view's reads 0.25.
    Vec2 range = e.contentSize - e.viewSize;
    Vec2 n{0, 0};
    if (range.x > 0.001f)
        n.x = std::clamp((e.viewMin.x - e.contentMin.x) / range.x, 0.0f, 1.0f);
    if (range.y > 0.001f)
        n.y = std::clamp((e.viewMin.y - e.contentMin.y) / range.y, 0.0f, 1.0f);
    return n;
}

// The inverse of normalizedPosition. Unlike ScrollBy, it moves an axis even when its horizontal or
// vertical flag is off.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    Extent e;
    if (!Measure(&e))
        return;
    Vec2 range = e.contentSize - e.viewSize;
    Vec2 offset{0, 0};
    if (range.x > 0.001f)
        offset.x = (e.viewMin.x - std::clamp(p.x, 0.0f, 1.0f) * range.x) - e.contentMin.x;
    if (range.y > 0.001f)
        offset.y = (e.viewMin.y - std::clamp(p.y, 0.0f, 1.0f) * range.y) - e.contentMin.y;
    MoveContent(offset);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::ScrollBy(Vec2 offset) {
    Extent e;
    if (!Measure(&e))
        return;
    Vec2 range = e.contentSize - e.viewSize;
    Vec2 move{0, 0};
    // The content's lower-left may range from viewMin - range (top or right end shown) to viewMin.
    if (horizontal && range.x > 0.001f) {
        float x = std::clamp(e.contentMin.x + offset.x, e.viewMin.x - range.x, e.viewMin.x);
        move.x = x - e.contentMin.x;
    }
    if (vertical && range.y > 0.001f) {
        // Clamping the resulting place, not the offset, also pulls back content that lies outside
        // the range.
        float y = std::clamp(e.contentMin.y + offset.y, e.viewMin.y - range.y, e.viewMin.y);
        move.y = y - e.contentMin.y;
    }
    MoveContent(move);
}

bool ScrollRect::ScrollByKey(char key, float step) {
    GameObject* view = viewportObject();
    // A view 300 tall with a step of 40 pages by 260, keeping 40 units in sight; a very short view
    // still moves a full step.
    const float page = std::max(step, (view ? view->transform().size().y : 0) - step);
    switch (key) {
        case EventSystem::kUp:
            ScrollBy({0, -step});
            return true;
        case EventSystem::kDown:
            ScrollBy({0, step});
            return true;
        case EventSystem::kPageUp:
            ScrollBy({0, -page});
            return true;
        case EventSystem::kPageDown:
            ScrollBy({0, page});
            return true;
        case EventSystem::kHome:
            SetVerticalNormalizedPosition(1);
            return true;
        case EventSystem::kEnd:
            SetVerticalNormalizedPosition(0);
            return true;
        default:
            return false;
    }
}

bool ScrollRect::Scroll(Vec2 canvasPos, float dy) {
    GameObject* hit = EventSystem::Raycast(canvasPos);
    for (GameObject* g = hit; g; g = g->parent()) {
        ScrollRect* s = g->GetComponent<ScrollRect>();
        if (!s || !s->isActiveAndEnabled())
            continue;
        // Wheel up shows what is above: the content moves down. A horizontal-only view scrolls sideways.
        if (s->vertical)
            s->ScrollBy({0, -dy * s->scrollSensitivity});
        else if (s->horizontal)
            s->ScrollBy({dy * s->scrollSensitivity, 0});
        // The wheel counts as taken even when the content is already at its end, so an outer
        // ScrollRect does not start moving instead.
        return true;
    }
    return false;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!content)
        return;
    // The pointer's delta is in canvas units; the viewport may be scaled.
    Affine2 inv = viewportObject()->transform().LocalToWorld().Inverse();
    // In a viewport scaled by 2, a 10-unit drag becomes 5 local units, which MoveContent turns
    // back into 10, so the content keeps up with the pointer.
    Vec2 local = inv.Apply(e.position) - inv.Apply(e.position - e.delta);
    ScrollBy(local);
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

}  // namespace engine
