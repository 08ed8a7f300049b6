#pragma once
#include <cstdint>
#include <memory>

#include "engine/sdl/CommandPainter.h"
#include "engine/sdl/DraftTurner.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/DrawListBuilder.h"
#include "engine/sdl/FloorTexture.h"
#include "engine/sdl/FontSystem.h"
#include "engine/sdl/FrameDamage.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws the scene through an SDL renderer: a window's (accelerated or software) or a software
// renderer on a surface (screenshots), so both share this code. Raster sprites become textures
// painted at their on-screen size and kept in a bounded cache; text pieces likewise. A frame
// whose draw list has the signature of the last one drawn is not drawn again. On a software
// renderer, which keeps its last frame, a frame that differs from the last in a few places is
// drawn only in the rects that changed (FrameDamage), each exactly as a full redraw would; a
// turned picture is turned once (TurnedPicture) and kept, not turned again for every frame; and a
// picture whose middle only repeats (a panel, a button) is kept as its corners and strips
// (SliceGeometry) and copied back piece by piece, pixel for pixel the same. With draft turns on, a
// turned picture that moved since the last frame is turned roughly (a draft), and the frame after
// it comes to rest draws it exactly again where the draft painted.
class SdlRenderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, FontSystem& fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Builds the scene's draw list for the renderer's output size and draws it, unless nothing
    // changed since the last frame drawn (force draws anyway). True when it drew: present then.
    bool DrawScene(bool force = false);
    // Draws a list now (clearing first).
    void Draw(const DrawList& list);
    // Builds the scene's draw list for the current output without drawing it.
    DrawList BuildScene();
    // The same, saying where each label landed (DrawList::labels).
    DrawList BuildSceneWithLabels();

    // Partial redraws are on by default where the renderer supports them (a software one).
    void SetPartialRedraws(bool on);
    bool partialRedraws() const { return partialRedraws_; }
    // Draft turns for pictures in motion (off by default; on a software renderer only).
    void SetDraftTurns(bool on);
    // Where the last frame drew drafts, to be drawn exactly when they stop.
    const std::vector<FrameDamage::Box>& drafted() const { return drafted_; }
    // Whether the last frame drawn was drawn whole; if not, the rects it drew.
    bool lastFrameWhole() const { return fullFrame_; }
    const std::vector<FrameDamage::Box>& lastDamage() const { return damage_; }

    int framesDrawn() const { return framesDrawn_; }
    int framesSkipped() const { return framesSkipped_; }
    int partialFrames() const { return partialFrames_; }
    size_t lastCommandCount() const { return lastCommandCount_; }
    void ClearCaches();
    // Pictures whose middle repeats are kept cut (SliceGeometry) on a software renderer, unless
    // switched off; switching drops the sprite textures kept so far.
    void SetSlicing(bool on);
    // The opaque picture a frame starts with and the one drawn straight over it are kept merged
    // (FloorTexture) on a software renderer, unless switched off.
    void SetMerging(bool on);
    // Sprite textures kept now, and their bytes (the merged floor's included).
    size_t spriteTextures() const { return textures_.spriteCount(); }
    size_t spriteBytes() const { return textures_.spriteBytes() + floor_.bytes(); }
    // Entries and bytes of the texture caches and the kept layouts, on one line.
    std::string CacheReport() const;

  private:
    void DrawBoxes(const DrawList& list, const std::vector<FrameDamage::Extent>& extents);
    // Draws command i of the list: the merged floor for the first of its pair, nothing for the second.
    void DrawAt(const DrawList& list, size_t i);
    // Merges the pair when it is new (and lets its two textures go), or lets the floor go when the
    // list has none; floorAt_ is then the pair's place, or -1.
    void UpdateFloor(const DrawList& list, const FloorTexture::Pair& pair, const std::string& key);
    // The list's pair to merge and its key (FloorTexture::KeyOf).
    FloorTexture::Pair FindFloor(const DrawList& list, std::string* key) const;
    // Whether the list's pair is of two pictures that come out the same in every run, so that their
    // merge may be kept between runs (PictureCache).
    static bool KeepsFloor(const DrawList& list, const FloorTexture::Pair& pair);
    // Starts reading the list's floor as an earlier start kept it, unless it is the floor kept now
    // or cannot be kept; true when a reading started (FloorTexture::FinishReading ends it).
    bool StartKeptFloor(const DrawList& list);
    // Where the list's pair is, when it is the floor kept now; -1 otherwise.
    int KeptFloorAt(const DrawList& list) const;
    bool IsFloor(const DrawList& list, size_t i) const {
        return floorAt_ >= 0 && floorList_ == &list &&
               (i == static_cast<size_t>(floorAt_) || i == static_cast<size_t>(floorAt_) + 1);
    }
    std::vector<FrameDamage::Extent> Extents(const DrawList& list);
    // Which of the list's commands show a picture that moved or turned since the last frame.
    void FindMoving(const DrawList& list);
    // Marks the caches with the time and now and then lets go of what has not been drawn lately.
    void SweepCaches();
    // Cuts a turned picture's extent to the circle its painted pixels lie in, where that is known.
    // (tw x th: the picture's size.)
    void CutToReach(const DrawCommand& c, int tw, int th, FrameDamage::Box* box) const;
    // Whether sprite command c, drawn under the clip `clip`, paints every pixel of box opaque.
    bool Covers(const DrawList& list, size_t i, const FrameDamage::Box& clip, const FrameDamage::Box& box);

    SDL_Renderer* renderer_;
    FontSystem& fonts_;
    TextLayout layout_;
    DrawListBuilder builder_;
    bool software_;
    SpriteTextures textures_;
    DraftTurner draft_;
    CommandPainter painter_;
    // Tells the renderer which loaded pictures went, so their textures go with them.
    int forgetListener_ = 0;
    uint64_t lastSweep_ = 0;
    // The time of this frame (ms), and when its commands were last all looked over (PaintAhead).
    uint64_t now_ = 0, lastLookOver_ = 0;
    size_t freedSinceTrim_ = 0;
    uint64_t lastSignature_ = 0;
    bool drewOnce_ = false;
    bool partialRedraws_ = false;
    bool merging_ = true;
    FloorTexture floor_;
    int floorAt_ = -1;
    const DrawList* floorList_ = nullptr;
    bool fullFrame_ = true;
    bool draftTurns_ = false;
    // Beside the commands of the frame being drawn: those in motion.
    std::vector<bool> moving_;
    // The rects of the commands drawn as drafts in the last frame; the commands drawn as drafts in
    // this one.
    std::vector<FrameDamage::Box> drafted_;
    std::vector<size_t> drafting_;
    DrawList last_;
    std::vector<FrameDamage::Extent> lastExtents_;
    std::vector<FrameDamage::Box> damage_;
    int framesDrawn_ = 0, framesSkipped_ = 0, partialFrames_ = 0;
    size_t lastCommandCount_ = 0;
};

}  // namespace engine
