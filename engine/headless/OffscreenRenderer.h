#pragma once
#include <memory>
#include <string>

#include <vector>

#include "engine/media/Picture.h"
#include "engine/sdl/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class FontSystem;
class SdlRenderer;

// A software renderer drawing the scene into a surface in memory: no window, no display server.
// It keeps its texture caches between frames, like the window's renderer; screenshots and the
// drawing benchmark use it.
class OffscreenRenderer {
  public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when the surface or renderer could not be made; error() says why.
    bool ok() const { return drawer_ != nullptr; }
    const std::string& error() const { return error_; }
    // Draws the scene (force: even when nothing changed); true when it drew.
    bool Draw(bool force);
    // Builds the frame's draw list without drawing; returns the number of commands.
    size_t BuildOnly();
    // Where each label of the frame lands (see LabelBox).
    std::vector<LabelBox> Labels();
    void ReadPixels(Picture* out) const;
    // Whether frames that changed in a few places are drawn only there (on by default).
    void SetPartialRedraws(bool on);
    // Whether pictures in motion are turned as drafts (off by default; see SdlRenderer).
    void SetDraftTurns(bool on);
    // Frames drawn only in the rects that changed, so far.
    int partialFrames() const;
    // Whether pictures whose middle repeats are kept cut to their corners and strips (on by
    // default); switched off, before the first frame, it gives the reference they must match.
    void SetSlicing(bool on);
    // Whether the opaque picture a frame starts with and the one over it are kept merged (on by
    // default); likewise.
    void SetMerging(bool on);
    // Sprite textures the renderer keeps now, and their bytes.
    size_t spriteTextures() const;
    size_t spriteBytes() const;
    bool SavePng(const std::string& path, std::string* error) const;

    // The fonts shared by every offscreen renderer of the run (found once).
    static FontSystem& Fonts();

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    std::string error_;
};

}  // namespace engine
