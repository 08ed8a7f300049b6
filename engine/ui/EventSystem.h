#pragma once
#include "engine/core/Event.h"
#include "engine/core/Vec.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns raw pointer input (from the backend, or from tests) into user-interface events. One
// pointer: press, move, release in canvas units. It hit-tests the top-most graphic with
// raycastTarget under the pointer (later in drawing order wins; hidden, inactive or non-blocking
// CanvasGroup subtrees are skipped), then delivers down, up, click (release on the pressed
// object without a drag), begin drag (after the pointer moved more than dragThreshold), drag, and on
// release drop on the zone under the pointer followed by end drag on the dragged object.
// A mouse also hovers: every object from the hit up to the canvas that has an enter or exit handler
// hears enter when the pointer comes over it (or a child of it) and exit when it leaves. A finger
// has no hover: a touch press clears it. Events queued from the backend are dispatched in the
// frame's input step.
class EventSystem {
  public:
    // What drives the pointer. Code and tests press as a finger does unless they say otherwise.
    enum class Source { Touch, Mouse };
    static void PointerDown(Vec2 canvasPos, Source source = Source::Touch);
    static void PointerMove(Vec2 canvasPos);
    static void PointerUp(Vec2 canvasPos);
    // A mouse moved with no button down: only hover follows it.
    static void PointerHover(Vec2 canvasPos);
    // The mouse left the window: nothing is hovered any more.
    static void PointerLeft();
    // The back key (Escape, a phone's back button).
    static void BackKey();

    // Queues input for the next input step (what the backend does).
    static void QueuePointerDown(Vec2 canvasPos, Source source = Source::Touch);
    static void QueuePointerMove(Vec2 canvasPos);
    static void QueuePointerUp(Vec2 canvasPos);
    static void QueuePointerHover(Vec2 canvasPos);
    static void QueuePointerLeft();
    static void QueueBackKey();
    // Queues a mouse-wheel step at a point (dy > 0 scrolls up), delivered to ScrollRect::Scroll.
    static void QueueScroll(Vec2 canvasPos, float dy);
    // Installs the input-step hook into the frame loop; done once by the backend or the fixture.
    static void Install();
    static void Uninstall();

    // The top-most hit object at a point, or null.
    static GameObject* Raycast(Vec2 canvasPos);
    // The gesture in progress: whether the pointer is down, and the object being dragged (or null).
    static bool pointerDown();
    static GameObject* draggedObject();
    // The top-most hit object under a hovering mouse, or null (no mouse over the window, a finger).
    static GameObject* hoverObject();
    // Whether the hovering mouse is over this object or a child of it.
    static bool Hovers(const GameObject* object);
    // Raised when the back key is pressed.
    static Event<> backKeyPressed;
    // The keys other than letters that keyPressed gives: the arrows, Page Up and Page Down, Home and
    // End, Space and Enter.
    static constexpr char kLeft = 1, kRight = 2, kUp = 3, kDown = 4, kPageUp = 5, kPageDown = 6, kHome = 7,
                          kEnd = 8, kSpace = ' ', kEnter = '\n';
    // A letter key ('a' to 'z', lower case), one of the keys above or '?' pressed while no input
    // field has the focus: shortcuts, keyboard play and scrolling.
    static void Key(char key);
    static void QueueKey(char key);
    static Event<char> keyPressed;
    static inline float dragThreshold = 10;
    static void Reset();
};

}  // namespace engine
