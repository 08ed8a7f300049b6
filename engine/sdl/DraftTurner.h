#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/sdl/DrawList.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;

namespace engine {

// Draws turned pictures in motion on a software renderer as drafts (TurnedPicture::PaintDraft),
// painted straight into one streaming texture kept for the purpose: no texture made, filled and
// destroyed for every frame of a turning wheel or a card in flight. The texture grows to the
// largest draft asked for and is let go once no draft has been drawn for a while.
class DraftTurner {
  public:
    DraftTurner() = default;
    DraftTurner(const DraftTurner&) = delete;
    DraftTurner& operator=(const DraftTurner&) = delete;
    ~DraftTurner();

    // Draws part `src` of `source` (a streaming ARGB texture) as command c asks, turned, tinted by
    // its colour; reach, when above 0, is how far from the part's centre its painted pixels lie
    // (TurnedPicture::Quad::reach). False when it cannot (the caller draws it otherwise).
    bool Draw(SDL_Renderer* renderer, const DrawCommand& c, SDL_Texture* source, const SDL_Rect& src,
              float reach = 0);
    // The time (ms) for Sweep to compare with.
    void SetNow(uint64_t ms) { now_ = ms; }
    // Lets the texture go when no draft has been drawn for idleMs; returns the bytes let go.
    size_t Sweep(uint64_t now, uint64_t idleMs);
    void Clear();
    size_t bytes() const { return static_cast<size_t>(width_) * height_ * 4; }

  private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t now_ = 0, usedAt_ = 0;
};

}  // namespace engine
