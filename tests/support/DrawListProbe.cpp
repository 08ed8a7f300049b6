/*
 * Turns the current scene into a draw list and measures pictures in it by comparing rectangles. A
 * test usually builds the list, converts an object to a screen rect, finds the command drawn
 * there, and then asks how much of that picture stays uncovered. List order is paint order, so a
 * later command can cover an earlier one. The rects only agree because the list and the conversion
 * both use a height of 720.
 */
#include "tests/support/DrawListProbe.h"

#include <cmath>

#include "art/ArtLibrary.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/sdl/DrawListBuilder.h"
#include "engine/sdl/LetterboxMapping.h"
#include "engine/sdl/TextLayout.h"

namespace testsupport {

engine::DrawList DrawListProbe::Build() {
    // The pictures are drawn by the art library's painters, which the program registers at start.
    static const bool registered = [] {
        art::ArtLibrary::RegisterAll();
        return true;
    }();
    (void)registered;
    engine::TextLayout layout(engine::OffscreenRenderer::Fonts());
    engine::DrawListBuilder builder(layout);
    return builder.Build(engine::LetterboxMapping(1280, 720));
}

DrawListProbe::Rect DrawListProbe::ScreenRect(engine::GameObject* object) {
    const engine::Transform& t = object->transform();
    engine::Vec2 s = t.size();
    // Corners are taken relative to the pivot: an 88 x 132 picture with pivot 0.5, 0.5 runs from
    // (-44, -66) to (44, 66). Two opposite corners describe the picture only while it is not
    // rotated; min and max below keep the rect ordered if a scale is negative.
    engine::Vec2 lo = t.TransformPoint({-t.pivot.x * s.x, -t.pivot.y * s.y});
    engine::Vec2 hi = t.TransformPoint({(1 - t.pivot.x) * s.x, (1 - t.pivot.y) * s.y});
    // Canvas units have y up from the bottom; the screen has y down from the top.
    return Rect{std::min(lo.x, hi.x), 720 - std::max(lo.y, hi.y), std::max(lo.x, hi.x),
                720 - std::min(lo.y, hi.y)};
}

DrawListProbe::Rect DrawListProbe::RectOf(const engine::DrawCommand& c) {
    return Rect{c.cx - c.w / 2, c.cy - c.h / 2, c.cx + c.w / 2, c.cy + c.h / 2};
}

int DrawListProbe::CommandAt(const engine::DrawList& list, const Rect& rect) {
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const engine::DrawCommand& c = list.commands[i];
        if (c.type != engine::DrawCommand::Type::Sprite && c.type != engine::DrawCommand::Type::Fill)
            continue;
        Rect r = RectOf(c);
        if (std::fabs(r.x0 - rect.x0) < 1.5f && std::fabs(r.y0 - rect.y0) < 1.5f &&
            std::fabs(r.x1 - rect.x1) < 1.5f && std::fabs(r.y1 - rect.y1) < 1.5f)
            return static_cast<int>(i);
    }
    return -1;
}

int DrawListProbe::EndOfPicture(const engine::DrawList& list, int first) {
    // The index must name a real command, so a -1 from CommandAt has to be ruled out first.
    Rect base = RectOf(list.commands[static_cast<size_t>(first)]);
    size_t i = static_cast<size_t>(first) + 1;
    for (; i < list.commands.size(); ++i) {
        const engine::DrawCommand& c = list.commands[i];
        if (c.type == engine::DrawCommand::Type::Clip)
            break;
        Rect r = RectOf(c);
        // The next picture of the same size starts a new card.
        bool sameSize =
            std::fabs(r.width() - base.width()) < 1.5f && std::fabs(r.height() - base.height()) < 1.5f;
        // With an 88 x 132 base, a 20 x 20 part inside it belongs to the picture, while another 88
        // x 132 command ends it even when it lies exactly on top.
        if (sameSize || !base.Contains(r))
            break;
    }
    return static_cast<int>(i);
}

double DrawListProbe::VisibleShare(const engine::DrawList& list, int first) {
    Rect base = RectOf(list.commands[static_cast<size_t>(first)]);
    int end = EndOfPicture(list, first);
    int total = 0, seen = 0;
    // Samples sit at pixel centres. An 88 x 132 card at whole coordinates gives 11616 of them; if
    // a later card leaves 22 columns free, 2904 are seen and the share is 0.25.
    for (float y = std::floor(base.y0) + 0.5f; y < base.y1; y += 1) {
        for (float x = std::floor(base.x0) + 0.5f; x < base.x1; x += 1) {
            ++total;
            bool covered = false;
            // The search starts after the picture's own parts, which would otherwise count as
            // covering it.
            for (size_t i = static_cast<size_t>(end); i < list.commands.size() && !covered; ++i) {
                const engine::DrawCommand& c = list.commands[i];
                if (c.type != engine::DrawCommand::Type::Sprite && c.type != engine::DrawCommand::Type::Fill)
                    continue;
                // The low byte is the opacity: 0x7f is skipped, 0x80 covers.
                if ((c.color & 0xffu) < 0x80u)  // mostly see-through
                    continue;
                Rect r = RectOf(c);
                covered = x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
            }
            if (!covered)
                ++seen;
        }
    }
    // A rect without area has no samples and yields 0 instead of dividing by zero.
    return total ? static_cast<double>(seen) / total : 0;
}

}  // namespace testsupport
