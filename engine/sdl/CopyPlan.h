#pragma once
#include <SDL.h>

#include "engine/sdl/DrawList.h"

namespace engine {

// How a textured quad is copied: whole at its own size (upright text), part of it into an
// upright rect, mirrored into one, or turned.
struct CopyPlan {
    enum class Mode { Whole, Part, Flipped, Turned };
    Mode mode = Mode::Part;
    SDL_Rect src{}, dst{};
    SDL_FRect turned{};
    int flip = 0;

    // The plan for a command drawing a texture (or a picture) of tw x th pixels.
    static CopyPlan Of(const DrawCommand& c, int tw, int th);
    static CopyPlan Of(const DrawCommand& c, SDL_Texture* texture);
    // Whether it copies all of a w x h picture, upright and unmirrored, at its own size: pixel for
    // pixel, with no scaling.
    bool AllAtOwnSize(int w, int h) const {
        return mode == Mode::Part && src.x == 0 && src.y == 0 && src.w == w && src.h == h && dst.w == w &&
               dst.h == h;
    }
};

}  // namespace engine
