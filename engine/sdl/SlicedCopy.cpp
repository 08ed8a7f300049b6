/*
 * Rebuilds a cut picture either on the render target, with one unscaled copy per piece, or in
 * memory, where the cut pixels are read back, expanded by SliceGeometry and uploaded to a new
 * texture.
 */
#include "engine/sdl/SlicedCopy.h"

#include <SDL.h>

#include <cstring>

namespace engine {

void SlicedCopy::Draw(SDL_Renderer* renderer, SDL_Texture* cut, const SliceGeometry& slices, int x, int y) {
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &clip);
    // SDL reports an empty rect when no clip is set, so a zero size here means every piece is
    // drawn.
    const bool clipped = clip.w > 0 && clip.h > 0;
    for (const SliceGeometry::Piece& p : slices.Pieces()) {
        SDL_Rect src{p.srcX, p.srcY, p.w, p.h}, dst{x + p.dstX, y + p.dstY, p.w, p.h};
        if (clipped && !SDL_HasIntersection(&dst, &clip))
            continue;
        SDL_RenderCopy(renderer, cut, &src, &dst);
    }
}

SDL_Texture* SlicedCopy::Whole(SDL_Renderer* renderer, SDL_Texture* cut, const SliceGeometry& slices) {
    Picture part(slices.cutWidth(), slices.cutHeight());
    void* pixels = nullptr;
    int pitch = 0;
    if (part.empty() || SDL_LockTexture(cut, nullptr, &pixels, &pitch) != 0)
        return nullptr;
    // Copied row by row because the texture's pitch may be more than the picture's width * 4
    // bytes.
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(&part.pixels()[static_cast<size_t>(y) * part.width()],
                    static_cast<const char*>(pixels) + static_cast<size_t>(y) * pitch,
                    static_cast<size_t>(part.width()) * 4);
    SDL_UnlockTexture(cut);
    Picture whole = slices.Whole(part);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             whole.width(), whole.height());
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, whole.pixels().data(), whole.width() * 4);
        // Any non-null pointer marks an opaque picture, so the new texture points to itself and
        // does not depend on the cut one.
        SDL_SetTextureUserData(texture, SDL_GetTextureUserData(cut) ? texture : nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace engine
