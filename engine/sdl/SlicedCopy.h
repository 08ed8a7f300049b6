#pragma once
#include "engine/media/SliceGeometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws a picture the software renderer keeps cut to its corners and strips (SliceGeometry), in a
// streaming texture of ARGB8888 pixels: copied back piece by piece, or made whole again for a copy
// that scales, mirrors, turns or shows a share of it.
class SlicedCopy {
  public:
    // Copies the whole picture at its own size with its top left at (x, y), with the texture's
    // colour, alpha and blend as they are set; pieces outside the renderer's clip are left out.
    static void Draw(SDL_Renderer* renderer, SDL_Texture* cut, const SliceGeometry& slices, int x, int y);
    // A streaming texture of the whole picture, marked opaque when the cut one is (see
    // CommandPainter::DrawTextured); null when it cannot be made.
    static SDL_Texture* Whole(SDL_Renderer* renderer, SDL_Texture* cut, const SliceGeometry& slices);
};

}  // namespace engine
