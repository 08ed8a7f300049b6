#pragma once
#include "engine/media/SliceGeometry.h"
#include "engine/sdl/DraftTurner.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SpriteTextures.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Paints one command of a draw list through an SDL renderer: a fill (a rect, a turned quad or a
// radial fan), a sprite or a piece of text from its texture (SpriteTextures), copied whole, in
// part, mirrored or turned; a cut picture piece by piece (SlicedCopy); and, on a software
// renderer, a turned picture from a copy turned once, or roughly (DraftTurner) while it moves.
class CommandPainter {
  public:
    CommandPainter(SDL_Renderer* renderer, SpriteTextures& textures, DraftTurner& draft, bool software);

    void Draw(const DrawCommand& c);
    // Draws command c, in motion, as a draft laid straight over the pixels of `cover`, a sprite
    // that paints the renderer's clip rect opaque, copied upright at its own size: every pixel of
    // the clip is written, and the cover need not be drawn first. False when it cannot (nothing
    // drawn: draw both as usual).
    bool DrawDraftOver(const DrawCommand& c, const DrawCommand& cover);

    // The command drawn next moved since the last frame (a draft turn may do), and it paints its
    // whole rect opaque (then it is copied without blending).
    void SetMoving(bool on) { moving_ = on; }
    void SetCover(bool on) { cover_ = on; }
    // Whether the last command drawn was drawn as a draft; cleared by ClearDrewDraft.
    bool drewDraft() const { return drewDraft_; }
    void ClearDrewDraft() { drewDraft_ = false; }

    static bool Upright(float angle);

  private:
    void DrawFill(const DrawCommand& c);
    // The command's colour, alpha and blending set on the texture it is drawn from.
    void Tint(const DrawCommand& c, SDL_Texture* texture);
    void DrawTextured(const DrawCommand& c, SDL_Texture* texture);
    void DrawRadial(const DrawCommand& c, SDL_Texture* texture);
    // Draws a cut picture piece by piece, when the command copies it whole at its own size; false
    // when it does not (then it is drawn from SpriteTextures::WholeTexture).
    bool DrawSliced(const DrawCommand& c, SDL_Texture* texture, const SliceGeometry& slices);

    SDL_Renderer* renderer_;
    SpriteTextures& textures_;
    DraftTurner& draft_;
    bool software_;
    bool moving_ = false;
    bool cover_ = false;
    bool drewDraft_ = false;
};

}  // namespace engine
