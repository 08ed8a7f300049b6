#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/media/SliceGeometry.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/TurnedPicture.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;

namespace engine {

// Draws turned pictures in motion on a software renderer as drafts, painted straight into a
// streaming texture kept for the purpose: no texture made, filled and destroyed for every frame of
// a turning wheel or a card in flight. A draft drawn as it is (no tint, not added) is composed
// over a copy of what the frame shows under it (TurnedPicture::ComposeDraft) and copied back
// opaque, so that the renderer blends nothing; any other is painted clear round it
// (TurnedPicture::PaintDraft) and blended. The textures grow to the largest draft asked for and
// are let go once no draft has been drawn for a while.
class DraftTurner {
  public:
    DraftTurner() = default;
    DraftTurner(const DraftTurner&) = delete;
    DraftTurner& operator=(const DraftTurner&) = delete;
    ~DraftTurner();

    // An opaque picture under a draft (ARGB, opaque wherever the draft is drawn), as a streaming
    // texture copied upright at its own size with its top left at (x, y): whole, or cut to the
    // pieces `slices` gives.
    struct Under {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;
        const SliceGeometry* slices = nullptr;
    };

    // Draws part `src` of `source` (a streaming ARGB texture) as command c asks, turned, tinted by
    // its colour; reach, when above 0, is how far from the part's centre its painted pixels lie
    // (TurnedPicture::Quad::reach). With `under`, a picture that covers the renderer's clip rect,
    // the draft is laid over that picture's pixels and every pixel of the clip is written: the
    // picture need not be drawn first. False when it cannot (the caller draws it otherwise).
    bool Draw(SDL_Renderer* renderer, const DrawCommand& c, SDL_Texture* source, const SDL_Rect& src,
              float reach = 0, const Under* under = nullptr);
    // The time (ms) for Sweep to compare with.
    void SetNow(uint64_t ms) { now_ = ms; }
    // Lets the texture go when no draft has been drawn for idleMs; returns the bytes let go.
    size_t Sweep(uint64_t now, uint64_t idleMs);
    void Clear();
    size_t bytes() const {
        return (static_cast<size_t>(width_) * height_ + static_cast<size_t>(opaqueWidth_) * opaqueHeight_) *
               4;
    }

  private:
    // Composes the draft over the frame's pixels in the output rect `to`, or over those `under`
    // gives there, and copies it back; false when they cannot be read (the caller draws it blended).
    bool Compose(SDL_Renderer* renderer, const TurnedPicture::Source& from, const TurnedPicture::Quad& quad,
                 const SDL_Rect& to, int left, int top, const Under* under);
    // Copies the pixels of `under` in the output rect `to` to `pixels` (rows `pitch` bytes apart).
    static bool CopyUnder(const Under& under, const SDL_Rect& to, void* pixels, int pitch);
    // A streaming texture of at least w x h in *texture, grown when it is smaller.
    static bool Fit(SDL_Renderer* renderer, uint32_t format, int w, int h, SDL_Texture** texture, int* width,
                    int* height);

    // Drafts painted clear round them (ARGB), and drafts composed opaque (in the output's format).
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    SDL_Texture* opaque_ = nullptr;
    int opaqueWidth_ = 0, opaqueHeight_ = 0;
    uint32_t opaqueFormat_ = 0;
    uint64_t now_ = 0, usedAt_ = 0;
};

}  // namespace engine
