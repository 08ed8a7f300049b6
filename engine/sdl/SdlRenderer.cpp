#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/media/LoadedSprites.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/sdl/CopyPlan.h"
#include "engine/sdl/LetterboxMapping.h"
#include "engine/sdl/TextMeasurer.h"

namespace engine {

namespace {

// A texture nothing has drawn for this long is let go (what a long session showed once, such as a
// card turned mid-flight, an old score or a closed panel), and at most this often the caches are
// looked over for them.
constexpr uint64_t kIdleMs = 20000;
constexpr uint64_t kSweepEveryMs = 2000;
// A frame's commands that are as they were the frame before are looked over (their textures marked
// used, the missing ones painted ahead) only this often, well within kIdleMs.
constexpr uint64_t kLookOverEveryMs = 1000;
// Freed memory is handed back to the system once this much has been let go since the last time.
constexpr size_t kTrimBytes = 1u << 20;

// A Clip command holds its top left corner in cx, cy, not its centre. Drawing and Extents both
// convert it here, so the measured boxes follow the same whole-pixel clip that SDL gets.
SDL_Rect ClipRect(const DrawCommand& c) {
    return {static_cast<int>(std::floor(c.cx)), static_cast<int>(std::floor(c.cy)),
            static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
}

// The size of the picture a texture draws: its own, or the whole one a cut picture stands for.
void PictureSize(SDL_Texture* texture, const SliceGeometry& slices, int* w, int* h) {
    if (slices.sliced()) {
        *w = slices.width();
        *h = slices.height();
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, w, h);
    }
}

// Only a software renderer keeps the last frame where the next one is drawn (a GPU's back buffer
// is undefined after a present), and only it spends time turning pictures.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Whether a software renderer draws into a window surface that keeps no alpha (XRGB, as X's 24-bit
// visuals): pictures in that format are copied onto it row by row.
bool DrawsOnXrgb(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSystem& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      layout_(fonts),
      builder_(layout_),
      software_(IsSoftware(renderer)),
      textures_(renderer, fonts, software_),
      painter_(renderer, textures_, draft_, software_) {
    partialRedraws_ = software_;
    floor_.SetNoAlpha(software_ && DrawsOnXrgb(renderer));
    // A picture the game let go (LoadedSprites) takes its textures with it, at every size drawn.
    forgetListener_ = LoadedSprites::AddForgetListener([this](int index) {
        const std::string prefix = std::string(LoadedSprites::kKind) + "#" + std::to_string(index) + "@";
        textures_.ErasePrefix(prefix);
        if (floor_.Holds(prefix))
            floor_.Clear();
    });
}

void SdlRenderer::SetMerging(bool on) {
    merging_ = on;
    floor_.Clear();
    drewOnce_ = false;
}

void SdlRenderer::SetSlicing(bool on) {
    floor_.Clear();
    textures_.SetSlicing(on);
    drewOnce_ = false;
}

void SdlRenderer::SetPartialRedraws(bool on) {
    partialRedraws_ = on && software_;
    // While partial redraws are off, Extents stores blank entries. Forgetting the last frame
    // forces one full draw, so those entries are never taken for real measurements.
    drewOnce_ = false;
}

void SdlRenderer::SetDraftTurns(bool on) {
    draftTurns_ = on && software_;
    drewOnce_ = false;
}

SdlRenderer::~SdlRenderer() {
    draft_.Clear();
    LoadedSprites::RemoveForgetListener(forgetListener_);
}

void SdlRenderer::ClearCaches() {
    floor_.Clear();
    draft_.Clear();
    textures_.Clear();
    layout_.Clear();
    drewOnce_ = false;
}

std::string SdlRenderer::CacheReport() const {
    std::string out;
    textures_.Report(out);
    out.append("floor ").append(std::to_string(floor_.bytes() >> 10)).append(" KB, ");
    out.append("draft ").append(std::to_string(draft_.bytes() >> 10)).append(" KB, ");
    out.append("layouts ").append(std::to_string(layout_.size()));
    return out;
}

DrawList SdlRenderer::BuildScene() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    LetterboxMapping mapping(w, h);
    // Text sized to its measure is measured at the scale it is drawn at.
    TextMeasurer::SetScale(mapping.scale());
    return builder_.Build(mapping);
}

DrawList SdlRenderer::BuildSceneWithLabels() {
    builder_.SetRecordLabels(true);
    DrawList list = BuildScene();
    builder_.SetRecordLabels(false);
    return list;
}

bool SdlRenderer::DrawScene(bool force) {
    // Runs drawn to find their ink are kept for this frame's text textures only, drawn or not.
    struct DropDrawn {
        FontSystem& fonts;
        ~DropDrawn() { fonts.DropDrawn(); }
    } dropDrawn{fonts_};
    if (!drewOnce_) {
        // The first frame's pictures (the whole screen's) are painted while its labels are laid
        // out and shaped, instead of after: the frame is ready when the longer of the two is done.
        builder_.SetPicturesOnly(true);
        DrawList pictures = BuildScene();
        StartKeptFloor(pictures);
        textures_.PaintAhead(pictures, KeptFloorAt(pictures));
        builder_.SetPicturesOnly(false);
    }
    DrawList list = BuildScene();
    uint64_t signature = list.Signature();
    // A frame like the last is drawn all the same when the last drew drafts: they are drawn exactly.
    if (!force && drewOnce_ && signature == lastSignature_ && drafted_.empty()) {
        ++framesSkipped_;
        return false;
    }
    SweepCaches();
    std::string floorKey;
    FloorTexture::Pair pair = FindFloor(list, &floorKey);
    // A floor kept from an earlier start is read rather than painted and merged; the first frame's
    // was read while its labels were laid out.
    if (pair.at >= 0 && floor_.key() != floorKey && StartKeptFloor(list))
        floor_.FinishReading();
    const bool lookOver = !drewOnce_ || now_ >= lastLookOver_ + kLookOverEveryMs;
    if (lookOver)
        lastLookOver_ = now_;
    textures_.PaintAhead(list, KeptFloorAt(list), lookOver ? nullptr : &last_);
    floor_.FinishReading();
    UpdateFloor(list, pair, floorKey);
    floorList_ = &list;
    std::vector<FrameDamage::Extent> extents = Extents(list);
    FindMoving(list);
    drafting_.clear();
    bool partial = partialRedraws_ && !force && drewOnce_ &&
                   FrameDamage::Find(last_, lastExtents_, list, extents, &damage_, 0.5, drafted_);
    if (!partial)
        damage_.clear();
    fullFrame_ = !partial;
    if (partial && !damage_.empty())
        DrawBoxes(list, extents);
    else if (!partial)
        Draw(list);
    floorList_ = nullptr;
    moving_.clear();
    painter_.SetMoving(false);
    // Where a draft was drawn, the exact picture is drawn when it stops: as far as the command
    // reaches (its soft edges pass the draft's).
    drafted_.clear();
    for (size_t i : drafting_) {
        if (!partialRedraws_)
            drafted_.push_back({0, 0, list.outputWidth, list.outputHeight});  // a whole frame, then
        else if (!extents[i].box.empty())
            drafted_.push_back(extents[i].box);
    }
    drafting_.clear();
    last_ = std::move(list);
    lastExtents_ = std::move(extents);
    lastSignature_ = signature;
    drewOnce_ = true;
    if (partial && damage_.empty()) {
        // Something changed where nothing shows (outside every clip): the picture is the same.
        ++framesSkipped_;
        return false;
    }
    return true;
}

void SdlRenderer::Draw(const DrawList& list) {
    ++framesDrawn_;
    lastCommandCount_ = list.commands.size();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.type == DrawCommand::Type::Clip) {
            SDL_Rect r = ClipRect(c);
            SDL_RenderSetClipRect(renderer_, &r);
        } else {
            painter_.SetMoving(i < moving_.size() && moving_[i]);
            painter_.ClearDrewDraft();
            DrawAt(list, i);
            if (painter_.drewDraft())
                drafting_.push_back(i);
        }
    }
}

void SdlRenderer::DrawAt(const DrawList& list, size_t i) {
    if (!IsFloor(list, i)) {
        painter_.Draw(list.commands[i]);
        return;
    }
    if (i != static_cast<size_t>(floorAt_))
        return;  // merged into the floor
    const DrawCommand& c = list.commands[i];
    CopyPlan plan = CopyPlan::Of(c, c.pixelWidth, c.pixelHeight);
    SDL_RenderCopy(renderer_, floor_.texture(), nullptr, &plan.dst);
}

FloorTexture::Pair SdlRenderer::FindFloor(const DrawList& list, std::string* key) const {
    FloorTexture::Pair pair = software_ && merging_ ? FloorTexture::FindPair(list) : FloorTexture::Pair{};
    if (pair.at >= 0) {
        *key = FloorTexture::KeyOf(SpriteTextures::SpriteKey(list.commands[static_cast<size_t>(pair.at)]),
                                   SpriteTextures::SpriteKey(list.commands[static_cast<size_t>(pair.at) + 1]),
                                   pair.x, pair.y);
    }
    return pair;
}

bool SdlRenderer::KeepsFloor(const DrawList& list, const FloorTexture::Pair& pair) {
    const SpriteRegistry& sprites = SpriteRegistry::Get();
    return pair.at >= 0 && sprites.KeepsPictures(list.commands[static_cast<size_t>(pair.at)].kind) &&
           sprites.KeepsPictures(list.commands[static_cast<size_t>(pair.at) + 1].kind);
}

bool SdlRenderer::StartKeptFloor(const DrawList& list) {
    std::string key;
    FloorTexture::Pair pair = FindFloor(list, &key);
    if (!KeepsFloor(list, pair) || floor_.key() == key)
        return false;
    const DrawCommand& below = list.commands[static_cast<size_t>(pair.at)];
    return floor_.StartReading(renderer_, key, below.pixelWidth, below.pixelHeight);
}

int SdlRenderer::KeptFloorAt(const DrawList& list) const {
    std::string key;
    FloorTexture::Pair pair = FindFloor(list, &key);
    return pair.at >= 0 && floor_.texture() && floor_.key() == key ? pair.at : -1;
}

void SdlRenderer::UpdateFloor(const DrawList& list, const FloorTexture::Pair& pair, const std::string& key) {
    floorAt_ = -1;
    if (pair.at < 0) {
        if (!floor_.key().empty())
            floor_.Clear();
        return;
    }
    if (floor_.key() != key) {
        const DrawCommand &below = list.commands[static_cast<size_t>(pair.at)],
                          &above = list.commands[static_cast<size_t>(pair.at) + 1];
        SliceGeometry bs, as;
        textures_.SpriteTexture(below, &bs);
        SDL_Texture* a = textures_.SpriteTexture(above, &as);
        // Painting the second may have let the first go, past the budget: asked for again.
        SDL_Texture* b = textures_.KeptSprite(below);
        int bw = 0, bh = 0, aw = 0, ah = 0;
        if (a && b) {
            SDL_QueryTexture(b, nullptr, nullptr, &bw, &bh);
            SDL_QueryTexture(a, nullptr, nullptr, &aw, &ah);
        }
        // The first must hide what is under it, as the merge does.
        if (a && b && !bs.sliced() && !as.sliced() && SDL_GetTextureUserData(b) && bw == below.pixelWidth &&
            bh == below.pixelHeight && aw == above.pixelWidth && ah == above.pixelHeight) {
            floor_.Merge(renderer_, key, b, a, pair.x, pair.y, KeepsFloor(list, pair));
            if (floor_.texture()) {
                textures_.EraseSprite(below);
                textures_.EraseSprite(above);
            }
        } else {
            floor_.Refuse(key);
        }
    }
    if (floor_.texture())
        floorAt_ = pair.at;
}

void SdlRenderer::DrawBoxes(const DrawList& list, const std::vector<FrameDamage::Extent>& extents) {
    ++framesDrawn_;
    ++partialFrames_;
    lastCommandCount_ = list.commands.size();
    const FrameDamage::Box output{0, 0, list.outputWidth, list.outputHeight};
    for (const FrameDamage::Box& box : damage_) {
        // What lies under the last picture that paints the whole rect opaque does not show.
        size_t first = 0;
        bool covered = false;
        FrameDamage::Box clip = output;
        for (size_t i = 0; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            if (c.type == DrawCommand::Type::Clip) {
                SDL_Rect r = ClipRect(c);
                clip = r.w > 0 && r.h > 0
                           ? FrameDamage::Box{r.x, r.y, r.x + r.w, r.y + r.h}.Intersection(output)
                           : FrameDamage::Box{};
            } else if (c.type == DrawCommand::Type::Sprite && extents[i].box.Contains(box) &&
                       Covers(list, i, clip, box)) {
                first = i;
                covered = true;
            }
        }
        // Each rect is drawn as a full frame would draw it: cleared, then every command that
        // reaches it, cut to its own clip and to the rect. A picture that covers it opaque leaves
        // nothing of the clearing to show, and it is not cleared.
        SDL_Rect area{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_RenderSetClipRect(renderer_, &area);
        if (!covered) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &area);
        }
        // A draft drawn next is laid straight over the cover's pixels, which are then not drawn.
        size_t from = first, next = first + 1;
        while (covered && next < list.commands.size() &&
               list.commands[next].type != DrawCommand::Type::Clip && !extents[next].box.Intersects(box))
            ++next;
        if (covered && next < moving_.size() && moving_[next] &&
            list.commands[next].type != DrawCommand::Type::Clip && !IsFloor(list, first)) {
            painter_.SetMoving(true);
            painter_.ClearDrewDraft();
            if (painter_.DrawDraftOver(list.commands[next], list.commands[first])) {
                drafting_.push_back(next);
                from = next + 1;
            }
        }
        bool shown = true;
        for (size_t i = 0; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            if (c.type == DrawCommand::Type::Clip) {
                SDL_Rect r = ClipRect(c), cut;
                shown = SDL_IntersectRect(&r, &area, &cut) == SDL_TRUE;
                if (shown)
                    SDL_RenderSetClipRect(renderer_, &cut);
            } else if (shown && i >= from && extents[i].box.Intersects(box)) {
                painter_.SetMoving(i < moving_.size() && moving_[i]);
                painter_.ClearDrewDraft();
                painter_.SetCover(covered && i == first);
                DrawAt(list, i);
                painter_.SetCover(false);
                if (painter_.drewDraft())
                    drafting_.push_back(i);
            }
        }
    }
}

std::vector<FrameDamage::Extent> SdlRenderer::Extents(const DrawList& list) {
    std::vector<FrameDamage::Extent> extents(list.commands.size());
    if (!partialRedraws_)
        return extents;
    const FrameDamage::Box output{0, 0, list.outputWidth, list.outputHeight};
    FrameDamage::Box clip = output;
    // A command as it was in the last frame, under the same clips, reaches as far as it did.
    bool same = drewOnce_ && last_.commands.size() == list.commands.size() &&
                lastExtents_.size() == list.commands.size() && last_.outputWidth == list.outputWidth &&
                last_.outputHeight == list.outputHeight;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        FrameDamage::Extent& e = extents[i];
        bool unchanged = same && c == last_.commands[i];
        if (unchanged && c.type != DrawCommand::Type::Clip) {
            e = lastExtents_[i];
            continue;
        }
        if (IsFloor(list, i)) {
            // Copied at its own size from the floor, whose textures are not asked for again.
            e.box = FrameDamage::CommandBox(c, 0, 0).Intersection(clip);
            continue;
        }
        if (c.type == DrawCommand::Type::Clip) {
            same = unchanged;
            SDL_Rect r = ClipRect(c);
            clip = r.w > 0 && r.h > 0 ? FrameDamage::Box{r.x, r.y, r.x + r.w, r.y + r.h}.Intersection(output)
                                      : FrameDamage::Box{};
            continue;
        }
        SDL_Texture* texture = nullptr;
        SliceGeometry slices;
        if (c.type == DrawCommand::Type::Sprite && !(texture = textures_.SpriteTexture(c, &slices)))
            continue;  // nothing to draw
        if (c.type == DrawCommand::Type::Text && !(texture = textures_.TextTexture(c)))
            continue;
        int tw = 0, th = 0;
        if (c.type == DrawCommand::Type::Text)
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        e.box = FrameDamage::CommandBox(c, tw, th).Intersection(clip);
        if (c.type == DrawCommand::Type::Sprite && !c.radial && !CommandPainter::Upright(c.angle)) {
            int pw = 0, ph = 0;
            PictureSize(texture, slices, &pw, &ph);
            CutToReach(c, pw, ph, &e.box);
        }
        if (c.radial || (c.type == DrawCommand::Type::Fill && !CommandPainter::Upright(c.angle))) {
            e.clipSensitive = true;  // a mesh of triangles
        } else if (texture) {
            // A scaled copy resamples from where its clip cuts it. A mirrored or turned copy is
            // scaled and turned whole on the side and only then copied, cut, pixel for pixel.
            int pw = 0, ph = 0;
            PictureSize(texture, slices, &pw, &ph);
            CopyPlan plan = CopyPlan::Of(c, pw, ph);
            bool direct = plan.mode == CopyPlan::Mode::Whole || plan.mode == CopyPlan::Mode::Part;
            e.clipSensitive = direct && (plan.dst.w != plan.src.w || plan.dst.h != plan.src.h);
        }
    }
    return extents;
}

void SdlRenderer::CutToReach(const DrawCommand& c, int tw, int th, FrameDamage::Box* box) const {
    // A part of a picture (u0..v1) has a centre of its own: only whole pictures are cut.
    if (c.u0 != 0 || c.v0 != 0 || c.u1 != 1 || c.v1 != 1)
        return;
    const SpriteShape* shape = textures_.Shape(c);
    if (!shape || tw <= 0 || th <= 0)
        return;
    const float scale = std::max(c.w / static_cast<float>(tw), c.h / static_cast<float>(th));
    FrameDamage::Box disc = shape->ReachBox(c.cx, c.cy, scale);
    *box = box->Intersection(disc);
}

bool SdlRenderer::Covers(const DrawList& list, size_t i, const FrameDamage::Box& clip,
                         const FrameDamage::Box& box) {
    // A whole picture, upright, copied pixel for pixel over what lies below with its alpha as it is.
    const DrawCommand& c = list.commands[i];
    if (c.additive || c.radial || (c.color & 0xff) != 0xff || c.flipX || !CommandPainter::Upright(c.angle) ||
        c.u0 != 0 || c.v0 != 0 || c.u1 != 1 || c.v1 != 1 || !clip.Contains(box))
        return false;
    if (IsFloor(list, i)) {
        // The floor is an opaque picture and what was merged onto it, copied at its own size.
        if (i != static_cast<size_t>(floorAt_))
            return false;
        CopyPlan plan = CopyPlan::Of(c, c.pixelWidth, c.pixelHeight);
        return plan.AllAtOwnSize(c.pixelWidth, c.pixelHeight) &&
               FrameDamage::Box{plan.dst.x, plan.dst.y, plan.dst.x + plan.dst.w, plan.dst.y + plan.dst.h}
                   .Contains(box);
    }
    SliceGeometry slices;
    SDL_Texture* texture = textures_.SpriteTexture(c, &slices);
    const SpriteShape* shape = textures_.Shape(c);
    if (!texture || !shape)
        return false;
    int pw = 0, ph = 0;
    PictureSize(texture, slices, &pw, &ph);
    CopyPlan plan = CopyPlan::Of(c, pw, ph);
    if (!plan.AllAtOwnSize(pw, ph))
        return false;
    FrameDamage::Box copy{plan.dst.x, plan.dst.y, plan.dst.x + plan.dst.w, plan.dst.y + plan.dst.h};
    FrameDamage::Box core = shape->OpaqueCore(copy);
    return !core.empty() && core.Contains(box);
}

void SdlRenderer::FindMoving(const DrawList& list) {
    moving_.assign(list.commands.size(), false);
    if (!draftTurns_ || !drewOnce_ || last_.commands.size() != list.commands.size() ||
        last_.outputWidth != list.outputWidth || last_.outputHeight != list.outputHeight)
        return;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand &c = list.commands[i], &was = last_.commands[i];
        // The same picture in the same place of the list, moved, turned or scaled.
        moving_[i] =
            c.type == was.type && !CommandPainter::Upright(c.angle) &&
            (c.type == DrawCommand::Type::Sprite || c.type == DrawCommand::Type::Text) &&
            c.kind == was.kind && c.index == was.index && c.text == was.text &&
            (c.cx != was.cx || c.cy != was.cy || c.angle != was.angle || c.w != was.w || c.h != was.h);
    }
}

void SdlRenderer::SweepCaches() {
    uint64_t now = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
    now_ = now;
    textures_.SetNow(now);
    draft_.SetNow(now);
    if (now < lastSweep_ + kSweepEveryMs)
        return;
    lastSweep_ = now;
    freedSinceTrim_ += textures_.Sweep(kIdleMs);
    freedSinceTrim_ += draft_.Sweep(now, kIdleMs);
    if (freedSinceTrim_ >= kTrimBytes) {
        freedSinceTrim_ = 0;
#ifdef __GLIBC__
        // The pictures are large blocks in the middle of the heap (and in the painting threads'
        // arenas): freed, they stay resident until asked back.
        malloc_trim(0);
#endif
    }
}

}  // namespace engine
