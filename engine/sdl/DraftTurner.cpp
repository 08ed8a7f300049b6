/*
 * Draws a turned picture on the CPU: Draw works out where the draft falls, locks the source
 * texture and takes one of two routes. An untinted draft that is not additive goes through
 * Compose, which fills a texture with the pixels below it, paints over them and copies the result
 * back. Otherwise the draft is painted with alpha and blended by SDL. Each route has its own
 * texture, which Fit grows and Clear or Sweep releases. SetNow has to be kept current, as Draw
 * stamps its use with that time and Sweep counts idleness from it.
 */
#include "engine/sdl/DraftTurner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/sdl/TurnedPicture.h"

namespace engine {

DraftTurner::~DraftTurner() {
    Clear();
}

void DraftTurner::Clear() {
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (opaque_)
        SDL_DestroyTexture(opaque_);
    // Fit goes by pointers and sizes together, so both are reset. With opaque_ null, the next
    // Compose also chooses its format anew.
    texture_ = opaque_ = nullptr;
    width_ = height_ = opaqueWidth_ = opaqueHeight_ = 0;
}

// Each side grows to the larger of old and new, so wide and tall drafts in turn do not remake the
// texture every time: 100 x 40 asked for 60 x 80 becomes 100 x 80. The old contents are lost. On
// failure the pointer is null and the sizes are 0, so a later call tries again.
bool DraftTurner::Fit(SDL_Renderer* renderer, uint32_t format, int w, int h, SDL_Texture** texture,
                      int* width, int* height) {
    if (*texture && *width >= w && *height >= h)
        return true;
    w = std::max(*width, w), h = std::max(*height, h);
    if (*texture)
        SDL_DestroyTexture(*texture);
    *texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    *width = *texture ? w : 0, *height = *texture ? h : 0;
    return *texture != nullptr;
}

size_t DraftTurner::Sweep(uint64_t now, uint64_t idleMs) {
    // The idle time is added to usedAt_, because now - usedAt_ would wrap round if now were
    // earlier than the last use.
    if ((!texture_ && !opaque_) || now < usedAt_ + idleMs)
        return 0;
    size_t freed = bytes();
    Clear();
    return freed;
}

bool DraftTurner::Draw(SDL_Renderer* renderer, const DrawCommand& c, SDL_Texture* source, const SDL_Rect& src,
                       float reach, const Under* under) {
    // The draft depends on the centre's place within its pixel only; the whole pixel moves it.
    const float ix = std::floor(c.cx), iy = std::floor(c.cy);
    // Casting a non-finite or huge float to int is undefined, so such centres are refused before
    // the casts below.
    if (!std::isfinite(ix) || !std::isfinite(iy) || std::fabs(ix) > 1e6f || std::fabs(iy) > 1e6f)
        return false;
    TurnedPicture::Quad quad{c.cx - ix, c.cy - iy, c.w, c.h, c.angle, c.flipX, true, reach};
    TurnedPicture whole = TurnedPicture::Bounds(quad);
    int tw = 0, th = 0;
    if (whole.width <= 0 || SDL_QueryTexture(source, nullptr, nullptr, &tw, &th) != 0 || src.x < 0 ||
        src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th)
        return false;
    // Where the top left corner of the bounds falls in the output. With cx 100.25, ix is 100 and
    // the quad's centre 0.25, so bounds that begin at -20 begin at output pixel 80.
    const int left = static_cast<int>(ix) + whole.left, top = static_cast<int>(iy) + whole.top;
    // Drawn as it is, it is composed over the frame where it may paint, as far as the clip lets it.
    SDL_Rect to{};
    bool compose = c.color == 0xffffffffu && !c.additive;
    if (compose) {
        const TurnedPicture::Area area = TurnedPicture::DraftArea(quad, src.w, src.h);
        SDL_Rect reachable{left + area.x, top + area.y, area.w, area.h}, view{};
        SDL_RenderGetViewport(renderer, &view);
        float sx = 0, sy = 0;
        SDL_RenderGetScale(renderer, &sx, &sy);
        if (area.w <= 0 || view.x != 0 || view.y != 0 || sx != 1 || sy != 1) {
            compose = false;  // the frame's pixels are not the output's one for one
        } else {
            // The clip rect is relative to the viewport, which starts at the origin here, so the
            // two can be intersected directly.
            if (SDL_RenderIsClipEnabled(renderer)) {
                SDL_Rect clip{};
                SDL_RenderGetClipRect(renderer, &clip);
                SDL_IntersectRect(&view, &clip, &view);
            }
            // With `under`, `to` is the whole clip and not just the draft's reach: the caller
            // leaves the lower picture undrawn, so its pixels beside the draft must come from here
            // too.
            if (under) {
                // All of the clip is written.
                if (!SDL_RenderIsClipEnabled(renderer) || SDL_IntersectRect(&view, &view, &to) != SDL_TRUE)
                    return false;
            } else if (SDL_IntersectRect(&reachable, &view, &to) != SDL_TRUE) {
                return true;  // nothing of it shows
            }
        }
    }
    if (under && !compose)
        return false;
    if (!compose &&
        !Fit(renderer, SDL_PIXELFORMAT_ARGB8888, whole.width, whole.height, &texture_, &width_, &height_))
        return false;
    // Stamped before the locks, so an attempt that fails further down also puts Sweep off.
    usedAt_ = now_;
    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0)
        return false;
    // SDL gives the pitch in bytes; Source counts it in pixels of four bytes.
    const TurnedPicture::Source picture{
        static_cast<const uint32_t*>(from), fromPitch / 4, src.x, src.y, src.w, src.h};
    if (compose && Compose(renderer, picture, quad, to, left, top, under)) {
        SDL_UnlockTexture(source);
        return true;
    }
    if (under) {
        SDL_UnlockTexture(source);
        return false;  // nothing drawn: the caller draws the picture under it and then this
    }
    // Needed when Compose was tried and failed. Otherwise the texture was fitted above and this
    // returns at once.
    if (!Fit(renderer, SDL_PIXELFORMAT_ARGB8888, whole.width, whole.height, &texture_, &width_, &height_)) {
        SDL_UnlockTexture(source);
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Rect area{0, 0, whole.width, whole.height};
    if (SDL_LockTexture(texture_, &area, &pixels, &pitch) != 0) {
        SDL_UnlockTexture(source);
        return false;
    }
    TurnedPicture part = TurnedPicture::PaintDraft(picture, quad, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(texture_);
    SDL_UnlockTexture(source);
    if (part.width <= 0)
        return true;  // nothing of it shows
    // part is measured from the centre's whole pixel, the texture from the corner of whole: with
    // whole.left -20 and part.left -15 the cut starts at 5.
    SDL_Rect cut{part.left - whole.left, part.top - whole.top, part.width, part.height};
    SDL_Rect dst{static_cast<int>(ix) + part.left, static_cast<int>(iy) + part.top, part.width, part.height};
    // Tint, alpha and blend mode stay with the texture, so they are set for each draft and not
    // carried over from the last one.
    SDL_SetTextureColorMod(texture_, static_cast<Uint8>(c.color >> 24), static_cast<Uint8>(c.color >> 16),
                           static_cast<Uint8>(c.color >> 8));
    SDL_SetTextureAlphaMod(texture_, static_cast<Uint8>(c.color));
    SDL_SetTextureBlendMode(texture_, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, texture_, &cut, &dst);
    return true;
}

// Nothing reaches the renderer before the final copy, so after a false the frame is unchanged and
// Draw can still take the other route.
bool DraftTurner::Compose(SDL_Renderer* renderer, const TurnedPicture::Source& from,
                          const TurnedPicture::Quad& quad, const SDL_Rect& to, int left, int top,
                          const Under* under) {
    // Chosen only while there is no texture: Fit does not compare formats, so an existing texture
    // has to keep the one it was made with.
    if (!opaque_) {
        // The output's own format where it is one the pixels can be worked on in: read and copied
        // back as they are, not converted both ways.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        // SDL's RGB888 takes four bytes a pixel with the top one unused, so the same 32-bit pixel
        // code serves both formats.
        const bool xrgb = window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888;
        opaqueFormat_ = xrgb ? static_cast<uint32_t>(SDL_PIXELFORMAT_RGB888)
                             : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    }
    if (!Fit(renderer, opaqueFormat_, to.w, to.h, &opaque_, &opaqueWidth_, &opaqueHeight_))
        return false;
    // The copy replaces the frame's pixels: what lies below is mixed in already, and the top byte
    // of RGB888 is no alpha.
    SDL_SetTextureBlendMode(opaque_, SDL_BLENDMODE_NONE);
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, to.w, to.h};
    if (SDL_LockTexture(opaque_, &area, &pixels, &pitch) != 0)
        return false;
    // What the frame shows there so far, with everything drawn before it, or what the picture
    // under it shows there.
    if (under ? !CopyUnder(*under, to, pixels, pitch)
              : SDL_RenderReadPixels(renderer, &to, opaqueFormat_, pixels, pitch) != 0) {
        SDL_UnlockTexture(opaque_);
        return false;
    }
    // Moves `to` from output pixels into the draft's box: to.x 90 with left 80 gives 10. It is
    // negative where the clip begins left of the draft.
    TurnedPicture::ComposeDraft(from, quad, {to.x - left, to.y - top, to.w, to.h},
                                static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(opaque_);
    SDL_RenderCopy(renderer, opaque_, &area, &to);
    return true;
}

// Pixels of `to` that no piece covers are left unwritten, so the picture has to cover the whole
// rect.
bool DraftTurner::CopyUnder(const Under& under, const SDL_Rect& to, void* pixels, int pitch) {
    int tw = 0, th = 0;
    void* from = nullptr;
    int fromPitch = 0;
    if (!under.texture || SDL_QueryTexture(under.texture, nullptr, nullptr, &tw, &th) != 0 ||
        SDL_LockTexture(under.texture, nullptr, &from, &fromPitch) != 0)
        return false;
    std::vector<SliceGeometry::Piece> pieces;
    if (under.slices)
        pieces = under.slices->Pieces();
    else
        pieces.push_back({0, 0, 0, 0, tw, th});
    for (const SliceGeometry::Piece& p : pieces) {
        const SDL_Rect at{under.x + p.dstX, under.y + p.dstY, p.w, p.h};
        SDL_Rect part;
        if (p.srcX < 0 || p.srcY < 0 || p.srcX + p.w > tw || p.srcY + p.h > th ||
            SDL_IntersectRect(&at, &to, &part) != SDL_TRUE)
            continue;
        // y runs in output pixels. Less at.y it is a row of the piece, less to.y a row of the
        // buffer: a piece with srcY 8 placed at y 100 reads texture row 13 for output row 105.
        for (int y = part.y; y < part.y + part.h; ++y) {
            const auto* in =
                static_cast<const uint32_t*>(static_cast<const void*>(
                    static_cast<const char*>(from) + static_cast<size_t>(p.srcY + y - at.y) * fromPitch)) +
                (p.srcX + part.x - at.x);
            auto* out = static_cast<uint32_t*>(static_cast<void*>(static_cast<char*>(pixels) +
                                                                  static_cast<size_t>(y - to.y) * pitch)) +
                        (part.x - to.x);
            std::memcpy(out, in, static_cast<size_t>(part.w) * 4);
        }
    }
    SDL_UnlockTexture(under.texture);
    return true;
}

}  // namespace engine
