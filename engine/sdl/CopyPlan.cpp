/*
 * Turns a draw command and its texture's size into the source rect, destination rect and mirroring
 * of one copy. The overload that takes a texture looks its size up and hands over to the other.
 */
#include "engine/sdl/CopyPlan.h"

#include <algorithm>
#include <cmath>

namespace engine {

CopyPlan CopyPlan::Of(const DrawCommand& c, int tw, int th) {
    CopyPlan plan;
    plan.src = {static_cast<int>(std::lround(c.u0 * tw)), static_cast<int>(std::lround(c.v0 * th)), 0, 0};
    // Measured between the two rounded edges, and at least 1 so that a thin crop is never empty: u
    // 0.25 to 0.5 of 10 texels gives x 3, width 2.
    plan.src.w = std::max(1, static_cast<int>(std::lround(c.u1 * tw)) - plan.src.x);
    plan.src.h = std::max(1, static_cast<int>(std::lround(c.v1 * th)) - plan.src.y);
    // Half turns are drawn as mirror images: exact, where a rotated copy may land a pixel off.
    float turn = std::remainder(c.angle, 360.0f);
    bool halfTurn = std::fabs(std::fabs(turn) - 180.0f) < 0.01f;
    bool upright = std::fabs(turn) < 0.01f || halfTurn;
    // A half turn equals mirroring both ways, so with flipX set the two horizontal mirrors cancel
    // and the vertical one is left.
    plan.flip = (c.flipX != halfTurn ? SDL_FLIP_HORIZONTAL : 0) | (halfTurn ? SDL_FLIP_VERTICAL : 0);
    if (upright && c.type == DrawCommand::Type::Text && plan.flip == 0) {
        // Text is drawn pixel for pixel on whole pixels: scaling it would blur it.
        plan.mode = Mode::Whole;
        plan.src = {0, 0, tw, th};
        plan.dst = {static_cast<int>(std::lround(c.cx - tw / 2.0f)),
                    static_cast<int>(std::lround(c.cy - th / 2.0f)), tw, th};
        return plan;
    }
    if (upright) {
        // Rounding the edges rather than the size lets quads that share an edge meet without a
        // gap.
        int x0 = static_cast<int>(std::lround(c.cx - c.w / 2)),
            y0 = static_cast<int>(std::lround(c.cy - c.h / 2));
        plan.mode = plan.flip == 0 ? Mode::Part : Mode::Flipped;
        plan.dst = {x0, y0, static_cast<int>(std::lround(c.cx + c.w / 2)) - x0,
                    static_cast<int>(std::lround(c.cy + c.h / 2)) - y0};
        return plan;
    }
    plan.mode = Mode::Turned;
    plan.flip = c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    plan.turned = {c.cx - c.w / 2, c.cy - c.h / 2, c.w, c.h};
    return plan;
}

CopyPlan CopyPlan::Of(const DrawCommand& c, SDL_Texture* texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    return Of(c, tw, th);
}

}  // namespace engine
