#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdl/DrawList.h"

namespace testsupport {

// Looks at what the renderer would draw: the frame's draw list at the reference size (1280 x 720,
// one canvas unit a pixel, y down), and where a picture of the scene lands in it.
class DrawListProbe {
  public:
    struct Rect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float width() const { return x1 - x0; }
        float height() const { return y1 - y0; }
        bool Contains(const Rect& r, float slack = 1.5f) const {
            return r.x0 >= x0 - slack && r.y0 >= y0 - slack && r.x1 <= x1 + slack && r.y1 <= y1 + slack;
        }
    };

    // The draw list of the scene as it is now.
    static engine::DrawList Build();
    // The screen rect of an object's rect (its picture), with every scale above it.
    static Rect ScreenRect(engine::GameObject* object);
    static Rect RectOf(const engine::DrawCommand& c);
    // The first picture or fill drawn exactly over this rect (within a pixel and a half); -1 if none.
    static int CommandAt(const engine::DrawList& list, const Rect& rect);
    // Where the commands of one picture end: a composed picture (a card face) is drawn as several
    // parts in a row, each inside the first; returns the index after the last of them.
    static int EndOfPicture(const engine::DrawList& list, int first);
    // The share of the rect of command `first` that no command after the picture covers (text
    // excepted), counted on a pixel grid.
    static double VisibleShare(const engine::DrawList& list, int first);
};

}  // namespace testsupport
