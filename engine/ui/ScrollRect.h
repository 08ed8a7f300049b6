#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A scroll view: content (usually a child of the viewport) moves inside the viewport when dragged or
// scrolled with the mouse wheel, and stays clamped so it never leaves a gap at either end. The
// viewport (the ScrollRect's own object when none is set) clips the content for drawing and hits.
// Only axes on which the content is larger than the viewport move. A vertical scroll bar, when set,
// shows that there is more: it is shown only while the content is taller than the viewport, its
// thumb as tall as the share shown and where that share is.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = false;
    bool vertical = true;
    // Canvas units moved per wheel step.
    float scrollSensitivity = 40;
    // The bar's track and its thumb (a child of the track, anchored at its centre); optional.
    Ref<GameObject> scrollbar;
    Ref<GameObject> scrollbarThumb;
    // Raised with the new normalizedPosition whenever the content moves.
    UiEvent<Vec2> onValueChanged;

    // The object whose rect clips the content: the viewport, or this object when none is set.
    GameObject* viewportObject() const;
    // 0..1 per axis: x 0 = left edge shown, 1 = right edge; y 0 = bottom shown, 1 = top.
    // Reads 0 on an axis where the content fits the viewport.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    // Moves the content by a canvas-unit offset on the enabled axes, clamped.
    void ScrollBy(Vec2 offset);

    // A key that moves a vertical list (EventSystem's keys): an arrow `step` canvas units, Page Up and
    // Page Down the view's height less a step, Home and End to the top and the bottom. Returns
    // whether the key is one of them.
    bool ScrollByKey(char key, float step);

    // The mouse wheel at a canvas point: scrolls the nearest ScrollRect under it; dy > 0 shows what is
    // above. Returns whether a ScrollRect took it.
    static bool Scroll(Vec2 canvasPos, float dy);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    // The bar follows what the content and the viewport are (rows come and go): cheap, and it sets
    // nothing that has not changed.
    void Update() override { RefreshScrollbar(); }

  private:
    void RefreshScrollbar();
    struct Extent {
        Vec2 contentMin, contentSize, viewMin, viewSize;
    };
    // Content and viewport bounds in the viewport's local space; false when either is missing.
    bool Measure(Extent* out) const;
    // Moves the content by a viewport-local offset.
    void MoveContent(Vec2 localOffset);
};

}  // namespace engine
