#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/media/SliceGeometry.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/FontSystem.h"
#include "engine/sdl/SpriteShape.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The textures the renderer draws from: sprites painted at their on-screen size (on a software
// renderer, a picture whose middle only repeats is kept cut, SliceGeometry), text pieces, and
// turned copies of either, each kept in a bounded cache and let go when not drawn lately. It also
// keeps the shape of each sprite painted (SpriteShape), for the rects a frame redraws.
class SpriteTextures {
  public:
    SpriteTextures(SDL_Renderer* renderer, FontSystem& fonts, bool software);
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of a sprite; with slices, also how it was cut (SliceGeometry: not sliced when whole).
    SDL_Texture* SpriteTexture(const DrawCommand& c, SliceGeometry* slices = nullptr);
    // The whole picture of a cut one, made from it when first needed and kept like any sprite.
    SDL_Texture* WholeTexture(const DrawCommand& c, SDL_Texture* cut, const SliceGeometry& slices);
    SDL_Texture* TextTexture(const DrawCommand& c);
    // A turned copy of part of a texture, painted once and kept; null where it cannot be made.
    SDL_Texture* TurnedTexture(const DrawCommand& c, SDL_Texture* source, int srcX, int srcY, int srcW,
                               int srcH, int* x, int* y);
    // A turned copy asked for once is not kept: once drawn, it goes here.
    void DoneWith(SDL_Texture* turned);
    // The sprite's texture kept now, without painting it (null when none is).
    SDL_Texture* KeptSprite(const DrawCommand& c);
    void EraseSprite(const DrawCommand& c);
    // The shape of the sprite's picture, when it was painted; null otherwise.
    const SpriteShape* Shape(const DrawCommand& c) const;

    // Starts painting the pictures of the list's sprites that no texture holds yet
    // (SpriteRegistry::PaintAhead), and marks the textures of its sprites and texts used; the pair
    // at floorAt (if >= 0) is kept merged and left out. With `last` (the list drawn before), a
    // command the same as last's at its place is left out too: it was looked over then.
    void PaintAhead(const DrawList& list, int floorAt, const DrawList* last = nullptr);

    // Switching cutting on or off drops the sprite textures kept so far.
    void SetSlicing(bool on);
    // Lets go of the textures of every picture whose keys start so (sprites and turned copies).
    void ErasePrefix(const std::string& prefix);
    void Clear();
    // Marks the caches with the time; Sweep lets go of what has not been drawn for idleMs and
    // says how many bytes went.
    void SetNow(uint64_t now);
    size_t Sweep(uint64_t idleMs);

    size_t spriteCount() const { return sprites_.size(); }
    size_t spriteBytes() const { return sprites_.bytes(); }
    // Entries and bytes of the three caches, appended to out.
    void Report(std::string& out) const;

    static std::string SpriteKey(const DrawCommand& c);
    static std::string TextKey(const DrawCommand& c);

  private:
    SDL_Renderer* renderer_;
    FontSystem& fonts_;
    bool software_;
    bool slicing_ = true;
    TextureCache sprites_;
    TextureCache texts_;
    TextureCache turned_;
    std::deque<std::string> turnedSeen_;
    // The shape of each sprite texture made, by its key.
    std::unordered_map<std::string, SpriteShape> shapes_;
    SDL_Texture* passing_ = nullptr;
};

}  // namespace engine
