#include "engine/sdl/DraftTurner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/TurnedPicture.h"

namespace engine {

DraftTurner::~DraftTurner() {
    Clear();
}

void DraftTurner::Clear() {
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
}

size_t DraftTurner::Sweep(uint64_t now, uint64_t idleMs) {
    if (!texture_ || now < usedAt_ + idleMs)
        return 0;
    size_t freed = bytes();
    Clear();
    return freed;
}

bool DraftTurner::Draw(SDL_Renderer* renderer, const DrawCommand& c, SDL_Texture* source, const SDL_Rect& src,
                       float reach) {
    // The draft depends on the centre's place within its pixel only; the whole pixel moves it.
    const float ix = std::floor(c.cx), iy = std::floor(c.cy);
    if (!std::isfinite(ix) || !std::isfinite(iy) || std::fabs(ix) > 1e6f || std::fabs(iy) > 1e6f)
        return false;
    TurnedPicture::Quad quad{c.cx - ix, c.cy - iy, c.w, c.h, c.angle, c.flipX, true, reach};
    TurnedPicture whole = TurnedPicture::Bounds(quad);
    int tw = 0, th = 0;
    if (whole.width <= 0 || SDL_QueryTexture(source, nullptr, nullptr, &tw, &th) != 0 || src.x < 0 ||
        src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th)
        return false;
    if (!texture_ || width_ < whole.width || height_ < whole.height) {
        const int w = std::max(width_, whole.width), h = std::max(height_, whole.height);
        Clear();
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture_)
            return false;
        width_ = w, height_ = h;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    usedAt_ = now_;
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0)
        return false;
    SDL_Rect area{0, 0, whole.width, whole.height};
    if (SDL_LockTexture(texture_, &area, &to, &toPitch) != 0) {
        SDL_UnlockTexture(source);
        return false;
    }
    TurnedPicture part = TurnedPicture::PaintDraft(
        {static_cast<const uint32_t*>(from), fromPitch / 4, src.x, src.y, src.w, src.h}, quad,
        static_cast<uint32_t*>(to), toPitch / 4);
    SDL_UnlockTexture(texture_);
    SDL_UnlockTexture(source);
    if (part.width <= 0)
        return true;  // nothing of it shows
    SDL_Rect cut{part.left - whole.left, part.top - whole.top, part.width, part.height};
    SDL_Rect dst{static_cast<int>(ix) + part.left, static_cast<int>(iy) + part.top, part.width, part.height};
    SDL_SetTextureColorMod(texture_, static_cast<Uint8>(c.color >> 24), static_cast<Uint8>(c.color >> 16),
                           static_cast<Uint8>(c.color >> 8));
    SDL_SetTextureAlphaMod(texture_, static_cast<Uint8>(c.color));
    SDL_SetTextureBlendMode(texture_, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, texture_, &cut, &dst);
    return true;
}

}  // namespace engine
