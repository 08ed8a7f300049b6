#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "engine/media/LoadedSprites.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/sdl/CopyPlan.h"
#include "engine/sdl/LetterboxMapping.h"
#include "engine/sdl/SlicedCopy.h"
#include "engine/sdl/TextMeasurer.h"
#include "engine/sdl/TurnedPicture.h"

namespace engine {

namespace {

constexpr size_t kSpriteBudget = 40u << 20;
constexpr size_t kTextBudget = 8u << 20;
constexpr size_t kTurnedBudget = 3u << 20;
// Turned pictures asked for once are not kept (a card in flight is turned anew every frame); the
// keys of this many recent ones are remembered, and a picture asked for again is kept.
constexpr size_t kTurnedSeen = 64;
// A texture nothing has drawn for this long is let go (what a long session showed once, such as a
// card turned mid-flight, an old score or a closed panel), and at most this often the caches are
// looked over for them.
constexpr uint64_t kIdleMs = 20000;
constexpr uint64_t kSweepEveryMs = 2000;
// Freed memory is handed back to the system once this much has been let go since the last time.
constexpr size_t kTrimBytes = 1u << 20;
// The sprites whose shape is known at most; beyond, the record starts again (an unknown shape only
// costs a larger redraw).
constexpr size_t kMaxShapes = 4096;

SDL_Color Channels(uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            static_cast<Uint8>(rgba)};
}

// The screen point of an offset (x right, y down, in pixels) from a command's centre.
SDL_FPoint Place(const DrawCommand& c, float x, float y) {
    float rad = c.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    if (c.flipX)
        x = -x;
    return {c.cx + x * cs - y * sn, c.cy + x * sn + y * cs};
}

bool Upright(float angle) {
    return std::fabs(std::remainder(angle, 360.0f)) < 0.01f;
}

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

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontSystem& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      layout_(fonts),
      builder_(layout_),
      sprites_(kSpriteBudget),
      texts_(kTextBudget),
      turned_(kTurnedBudget) {
    // Only a software renderer keeps the last frame where the next one is drawn (a GPU's back
    // buffer is undefined after a present), and only it spends time turning pictures.
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    partialRedraws_ = software_;
    // A picture the game let go (LoadedSprites) takes its textures with it, at every size drawn.
    forgetListener_ = LoadedSprites::AddForgetListener([this](int index) {
        const std::string prefix = std::string(LoadedSprites::kKind) + "#" + std::to_string(index) + "@";
        sprites_.ErasePrefix(prefix);
        turned_.ErasePrefix(prefix);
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
    slicing_ = on;
    floor_.Clear();
    turned_.Clear();
    sprites_.Clear();
    drewOnce_ = false;
}

void SdlRenderer::SetPartialRedraws(bool on) {
    partialRedraws_ = on && software_;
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
    turned_.Clear();
    sprites_.Clear();
    texts_.Clear();
    layout_.Clear();
    drewOnce_ = false;
}

std::string SdlRenderer::CacheReport() const {
    auto one = [this](std::string& out, const char* name, const TextureCache& cache) {
        out.append(name).append(" ").append(std::to_string(cache.size())).append(" (");
        out.append(std::to_string(cache.bytes() >> 10)).append(" KB");
        if (&cache == &sprites_) {
            int shown = 0;
            for (const auto& [bytes, kind] : cache.BytesByPrefix()) {
                if (++shown > 4)
                    break;
                out.append(shown == 1 ? ": " : ", ").append(kind).append(" ");
                out.append(std::to_string(bytes >> 10)).append(" KB");
            }
        }
        out.append("), ");
    };
    std::string out;
    one(out, "sprites", sprites_);
    one(out, "texts", texts_);
    one(out, "turned", turned_);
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
    if (!drewOnce_) {
        // The first frame's pictures (the whole screen's) are painted while its labels are laid
        // out and shaped, instead of after: the frame is ready when the longer of the two is done.
        builder_.SetPicturesOnly(true);
        DrawList pictures = BuildScene();
        PaintNewSpritesAhead(pictures, KeptFloorAt(pictures));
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
    PaintNewSpritesAhead(list, KeptFloorAt(list));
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
    drawingMoving_ = false;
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
            drawingMoving_ = i < moving_.size() && moving_[i];
            drewDraft_ = false;
            DrawAt(list, i);
            if (drewDraft_)
                drafting_.push_back(i);
        }
    }
}

void SdlRenderer::DrawAt(const DrawList& list, size_t i) {
    if (!IsFloor(list, i)) {
        DrawOne(list.commands[i]);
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
        *key =
            FloorTexture::KeyOf(SpriteKey(list.commands[static_cast<size_t>(pair.at)]),
                                SpriteKey(list.commands[static_cast<size_t>(pair.at) + 1]), pair.x, pair.y);
    }
    return pair;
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
        SpriteTexture(below, &bs);
        SDL_Texture* a = SpriteTexture(above, &as);
        // Painting the second may have let the first go, past the budget: asked for again.
        bool found = false;
        SDL_Texture* b = sprites_.Find(SpriteKey(below), &found);
        int bw = 0, bh = 0, aw = 0, ah = 0;
        if (a && b) {
            SDL_QueryTexture(b, nullptr, nullptr, &bw, &bh);
            SDL_QueryTexture(a, nullptr, nullptr, &aw, &ah);
        }
        // The first must hide what is under it, as the merge does.
        if (a && b && !bs.sliced() && !as.sliced() && SDL_GetTextureUserData(b) && bw == below.pixelWidth &&
            bh == below.pixelHeight && aw == above.pixelWidth && ah == above.pixelHeight) {
            floor_.Merge(renderer_, key, b, a, pair.x, pair.y);
            if (floor_.texture()) {
                sprites_.Erase(SpriteKey(below));
                sprites_.Erase(SpriteKey(above));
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
        // reaches it, cut to its own clip and to the rect.
        SDL_Rect area{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &area);
        bool shown = true;
        for (size_t i = 0; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            if (c.type == DrawCommand::Type::Clip) {
                SDL_Rect r = ClipRect(c), cut;
                shown = SDL_IntersectRect(&r, &area, &cut) == SDL_TRUE;
                if (shown)
                    SDL_RenderSetClipRect(renderer_, &cut);
            } else if (shown && i >= first && extents[i].box.Intersects(box)) {
                drawingMoving_ = i < moving_.size() && moving_[i];
                drewDraft_ = false;
                drawingCover_ = covered && i == first;
                DrawAt(list, i);
                drawingCover_ = false;
                if (drewDraft_)
                    drafting_.push_back(i);
            }
        }
    }
}

void SdlRenderer::DrawOne(const DrawCommand& c) {
    switch (c.type) {
        case DrawCommand::Type::Clip:
            break;
        case DrawCommand::Type::Fill:
            DrawFill(c);
            break;
        case DrawCommand::Type::Sprite: {
            SliceGeometry slices;
            SDL_Texture* t = SpriteTexture(c, &slices);
            if (t && slices.sliced()) {
                if (DrawSliced(c, t, slices))
                    break;
                t = WholeTexture(c, t, slices);
            }
            if (t)
                c.radial ? DrawRadial(c, t) : DrawTextured(c, t);
            break;
        }
        case DrawCommand::Type::Text:
            if (SDL_Texture* t = TextTexture(c))
                DrawTextured(c, t);
            break;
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
        if (c.type == DrawCommand::Type::Sprite && !(texture = SpriteTexture(c, &slices)))
            continue;  // nothing to draw
        if (c.type == DrawCommand::Type::Text && !(texture = TextTexture(c)))
            continue;
        int tw = 0, th = 0;
        if (c.type == DrawCommand::Type::Text)
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        e.box = FrameDamage::CommandBox(c, tw, th).Intersection(clip);
        if (c.type == DrawCommand::Type::Sprite && !c.radial && !Upright(c.angle)) {
            int pw = 0, ph = 0;
            PictureSize(texture, slices, &pw, &ph);
            CutToReach(c, pw, ph, &e.box);
        }
        if (c.radial || (c.type == DrawCommand::Type::Fill && !Upright(c.angle))) {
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
    auto found = shapes_.find(SpriteKey(c));
    if (found == shapes_.end() || tw <= 0 || th <= 0)
        return;
    const float scale = std::max(c.w / static_cast<float>(tw), c.h / static_cast<float>(th));
    FrameDamage::Box disc = found->second.ReachBox(c.cx, c.cy, scale);
    *box = box->Intersection(disc);
}

bool SdlRenderer::Covers(const DrawList& list, size_t i, const FrameDamage::Box& clip,
                         const FrameDamage::Box& box) {
    // A whole picture, upright, copied pixel for pixel over what lies below with its alpha as it is.
    const DrawCommand& c = list.commands[i];
    if (c.additive || c.radial || (c.color & 0xff) != 0xff || c.flipX || !Upright(c.angle) || c.u0 != 0 ||
        c.v0 != 0 || c.u1 != 1 || c.v1 != 1 || !clip.Contains(box))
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
    SDL_Texture* texture = SpriteTexture(c, &slices);
    auto found = shapes_.find(SpriteKey(c));
    if (!texture || found == shapes_.end())
        return false;
    int pw = 0, ph = 0;
    PictureSize(texture, slices, &pw, &ph);
    CopyPlan plan = CopyPlan::Of(c, pw, ph);
    if (!plan.AllAtOwnSize(pw, ph))
        return false;
    FrameDamage::Box copy{plan.dst.x, plan.dst.y, plan.dst.x + plan.dst.w, plan.dst.y + plan.dst.h};
    FrameDamage::Box core = found->second.OpaqueCore(copy);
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
            c.type == was.type && !Upright(c.angle) &&
            (c.type == DrawCommand::Type::Sprite || c.type == DrawCommand::Type::Text) &&
            c.kind == was.kind && c.index == was.index && c.text == was.text &&
            (c.cx != was.cx || c.cy != was.cy || c.angle != was.angle || c.w != was.w || c.h != was.h);
    }
}

void SdlRenderer::DrawFill(const DrawCommand& c) {
    if (c.radial) {
        DrawRadial(c, nullptr);
        return;
    }
    SDL_Color col = Channels(c.color);
    SDL_SetRenderDrawBlendMode(renderer_, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (Upright(c.angle)) {
        SDL_FRect r{c.cx - c.w / 2, c.cy - c.h / 2, c.w, c.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Vertex v[4];
    float hw = c.w / 2, hh = c.h / 2;
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i)
        v[i] = {Place(c, corners[i][0], corners[i][1]), col, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::DrawTextured(const DrawCommand& c, SDL_Texture* texture) {
    SDL_Color col = Channels(c.color);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    // The picture a rect is drawn from (DrawBoxes) is opaque wherever it is drawn: it is copied.
    bool opaque = col.a == 255 && (SDL_GetTextureUserData(texture) != nullptr || drawingCover_);
    SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD
                                     : opaque   ? SDL_BLENDMODE_NONE
                                                : SDL_BLENDMODE_BLEND);
    CopyPlan plan = CopyPlan::Of(c, texture);
    switch (plan.mode) {
        case CopyPlan::Mode::Whole:
            SDL_RenderCopy(renderer_, texture, nullptr, &plan.dst);
            break;
        case CopyPlan::Mode::Part:
            SDL_RenderCopy(renderer_, texture, &plan.src, &plan.dst);
            break;
        case CopyPlan::Mode::Flipped:
            SDL_RenderCopyEx(renderer_, texture, &plan.src, &plan.dst, 0, nullptr,
                             static_cast<SDL_RendererFlip>(plan.flip));
            break;
        case CopyPlan::Mode::Turned:
            if (software_ && drawingMoving_) {
                // A whole sprite's painted pixels lie within its reach.
                float reach = 0;
                if (c.type == DrawCommand::Type::Sprite && c.u0 == 0 && c.v0 == 0 && c.u1 == 1 && c.v1 == 1)
                    if (auto shape = shapes_.find(SpriteKey(c)); shape != shapes_.end())
                        reach = shape->second.reach;
                if (draft_.Draw(renderer_, c, texture, plan.src, reach)) {
                    drewDraft_ = true;
                    break;
                }
            }
            if (software_) {
                SDL_Rect dst{};
                if (SDL_Texture* t = TurnedTexture(c, texture, plan.src.x, plan.src.y, plan.src.w, plan.src.h,
                                                   &dst.x, &dst.y)) {
                    SDL_QueryTexture(t, nullptr, nullptr, &dst.w, &dst.h);
                    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
                    SDL_SetTextureAlphaMod(t, col.a);
                    SDL_SetTextureBlendMode(t, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                    SDL_RenderCopy(renderer_, t, nullptr, &dst);
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    if (t == passing_) {
                        SDL_DestroyTexture(passing_);
                        passing_ = nullptr;
                    }
                    break;
                }
            }
            SDL_RenderCopyExF(renderer_, texture, &plan.src, &plan.turned, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(plan.flip));
            break;
    }
}

void SdlRenderer::DrawRadial(const DrawCommand& c, SDL_Texture* texture) {
    // A fan from the centre, clockwise from the top, over the share shown; points lie on the rect.
    SDL_Color col = texture ? SDL_Color{255, 255, 255, 255} : Channels(c.color);
    if (texture) {
        SDL_Color tint = Channels(c.color);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    float amount = std::clamp(c.radialAmount, 0.0f, 1.0f);
    int steps = std::max(2, static_cast<int>(std::ceil(amount * 72)));
    float hw = c.w / 2, hh = c.h / 2;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto vertex = [&](float x, float y) {
        float u = c.u0 + (c.u1 - c.u0) * (0.5f + x / std::max(c.w, 1e-3f));
        float t = c.v0 + (c.v1 - c.v0) * (0.5f + y / std::max(c.h, 1e-3f));
        v.push_back({Place(c, x, y), col, {u, t}});
    };
    vertex(0, 0);
    for (int i = 0; i <= steps; ++i) {
        float phi = amount * 2 * std::numbers::pi_v<float> * i / steps;
        float dx = std::sin(phi), dy = -std::cos(phi);
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        vertex(dx * t, dy * t);
        if (i > 0) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

std::string SdlRenderer::SpriteKey(const DrawCommand& c) {
    return c.kind + "#" + std::to_string(c.index) + "@" + std::to_string(c.pixelWidth) + "x" +
           std::to_string(c.pixelHeight);
}

std::string SdlRenderer::TextKey(const DrawCommand& c) {
    return std::to_string(static_cast<int>(c.face)) + (c.bold ? "b" : "r") + std::to_string(c.pixelSize) +
           ":" + c.text;
}

void SdlRenderer::SweepCaches() {
    uint64_t now = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
    for (TextureCache* cache : {&sprites_, &texts_, &turned_})
        cache->SetNow(now);
    draft_.SetNow(now);
    if (now < lastSweep_ + kSweepEveryMs)
        return;
    lastSweep_ = now;
    for (TextureCache* cache : {&sprites_, &texts_, &turned_})
        freedSinceTrim_ += cache->Sweep(kIdleMs);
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

void SdlRenderer::PaintNewSpritesAhead(const DrawList& list, int floorAt) {
    std::vector<SpriteRegistry::Request> requests;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (floorAt >= 0 && (i == static_cast<size_t>(floorAt) || i == static_cast<size_t>(floorAt) + 1))
            continue;  // kept merged
        bool found = false;
        if (c.type == DrawCommand::Type::Sprite && (sprites_.Find(SpriteKey(c), &found), !found))
            requests.push_back({Sprite{c.kind, c.index, 0, 0}, c.pixelWidth, c.pixelHeight});
        else if (c.type == DrawCommand::Type::Text)
            texts_.Find(TextKey(c), &found);  // on screen, drawn or not this frame: kept
    }
    // One new picture is painted where it is needed; several, side by side.
    if (requests.size() > 1)
        SpriteRegistry::Get().PaintAhead(requests);
}

SDL_Texture* SdlRenderer::SpriteTexture(const DrawCommand& c, SliceGeometry* slices) {
    std::string key = SpriteKey(c);
    bool found = false;
    const SliceGeometry* kept = nullptr;
    SDL_Texture* texture = sprites_.Find(key, &found, &kept);
    if (found) {
        if (slices)
            *slices = *kept;
        return texture;
    }
    Sprite sprite{c.kind, c.index, 0, 0};
    Picture picture = SpriteRegistry::Get().Paint(sprite, c.pixelWidth, c.pixelHeight);
    // Its shape is that of the whole picture, however it is kept.
    if (!picture.empty()) {
        if (shapes_.size() >= kMaxShapes)
            shapes_.clear();
        shapes_[key] = SpriteShape::Of(picture.pixels().data(), picture.width(), picture.height());
    }
    SliceGeometry cut;
    // A software renderer's textures are the program's own memory: a panel or a button is kept as
    // its corners and strips. (A GPU's textures are not, and it stretches nothing exactly anyway.)
    if (software_ && slicing_ && !picture.empty()) {
        cut = SliceGeometry::Find(picture);
        if (cut.sliced())
            picture = cut.Cut(picture);
    }
    if (!picture.empty()) {
        // ARGB is what both the software and the GL renderers blit without converting each pixel;
        // a fully opaque picture is copied without blending, which is several times faster.
        std::vector<uint32_t>& px = picture.pixels();
        bool opaque = true;
        for (uint32_t& p : px) {
            opaque = opaque && (p & 0xff) == 0xff;
            p = (p >> 8) | (p << 24);
        }
        // A software renderer's streaming texture can be read back in place, to be turned.
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                    picture.width(), picture.height());
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, px.data(), picture.width() * 4);
            // The mark of an opaque picture (any non-null pointer); see DrawTextured.
            SDL_SetTextureUserData(texture, opaque ? texture : nullptr);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    if (!texture)
        cut = {};
    sprites_.Put(key, texture, texture ? static_cast<size_t>(picture.width()) * picture.height() * 4 : 64,
                 cut);
    if (slices)
        *slices = cut;
    return texture;
}

bool SdlRenderer::DrawSliced(const DrawCommand& c, SDL_Texture* texture, const SliceGeometry& slices) {
    // Only a copy at the picture's own size, upright and whole, is drawn piece by piece; anything
    // else (scaled, mirrored, turned, a share of it) draws from the whole picture.
    CopyPlan plan = CopyPlan::Of(c, slices.width(), slices.height());
    if (c.radial || !plan.AllAtOwnSize(slices.width(), slices.height()))
        return false;
    SDL_Color col = Channels(c.color);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    // Drawn to a rect it covers opaque (DrawBoxes), it is copied.
    bool opaque = col.a == 255 && (SDL_GetTextureUserData(texture) != nullptr || drawingCover_);
    SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD
                                     : opaque   ? SDL_BLENDMODE_NONE
                                                : SDL_BLENDMODE_BLEND);
    SlicedCopy::Draw(renderer_, texture, slices, plan.dst.x, plan.dst.y);
    return true;
}

SDL_Texture* SdlRenderer::WholeTexture(const DrawCommand& c, SDL_Texture* cut, const SliceGeometry& slices) {
    std::string key = SpriteKey(c).append("|whole");
    bool found = false;
    SDL_Texture* texture = sprites_.Find(key, &found);
    if (found)
        return texture;
    texture = SlicedCopy::Whole(renderer_, cut, slices);
    sprites_.Put(key, texture, texture ? static_cast<size_t>(slices.width()) * slices.height() * 4 : 64);
    return texture;
}

SDL_Texture* SdlRenderer::TextTexture(const DrawCommand& c) {
    std::string key = TextKey(c);
    bool found = false;
    SDL_Texture* texture = texts_.Find(key, &found);
    if (found)
        return texture;
    size_t bytes = 64;
    TTF_Font* font = fonts_.available(c.face) ? fonts_.Font(c.face, c.bold, c.pixelSize) : nullptr;
    if (font) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, c.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (s && software_ && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = argb;
        }
        if (s) {
            if (software_) {
                texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            s->w, s->h);
                if (texture)
                    SDL_UpdateTexture(texture, nullptr, s->pixels, s->pitch);
            } else {
                texture = SDL_CreateTextureFromSurface(renderer_, s);
            }
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            }
            bytes = static_cast<size_t>(s->w) * s->h * 4;
            SDL_FreeSurface(s);
        }
    }
    texts_.Put(key, texture, bytes);
    return texture;
}

}  // namespace engine

namespace engine {

SDL_Texture* SdlRenderer::TurnedTexture(const DrawCommand& c, SDL_Texture* source, int srcX, int srcY,
                                        int srcW, int srcH, int* x, int* y) {
    // The picture depends on the centre's place within its pixel only; the whole pixel moves it.
    float ix = std::floor(c.cx), iy = std::floor(c.cy);
    TurnedPicture::Quad quad{c.cx - ix, c.cy - iy, c.w, c.h, c.angle, c.flipX};
    TurnedPicture place = TurnedPicture::Bounds(quad);
    if (place.width <= 0 || !std::isfinite(ix) || !std::isfinite(iy) || std::fabs(ix) > 1e6f ||
        std::fabs(iy) > 1e6f)
        return nullptr;
    *x = static_cast<int>(ix) + place.left;
    *y = static_cast<int>(iy) + place.top;
    char geometry[192];
    std::snprintf(geometry, sizeof geometry, "|%d,%d,%d,%d|%a,%a,%a,%a,%a,%d", srcX, srcY, srcW, srcH,
                  quad.fx, quad.fy, quad.w, quad.h, quad.angle, quad.flipX ? 1 : 0);
    std::string key = (c.type == DrawCommand::Type::Text ? TextKey(c) : SpriteKey(c)) + geometry;
    bool found = false;
    SDL_Texture* texture = turned_.Find(key, &found);
    if (found)
        return texture;
    void* pixels = nullptr;
    int pitch = 0, tw = 0, th = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &tw, &th);
    size_t bytes = 64;
    if (srcX >= 0 && srcY >= 0 && srcX + srcW <= tw && srcY + srcH <= th &&
        SDL_LockTexture(source, nullptr, &pixels, &pitch) == 0) {
        TurnedPicture turned = TurnedPicture::Paint(
            {static_cast<const uint32_t*>(pixels), pitch / 4, srcX, srcY, srcW, srcH}, quad);
        SDL_UnlockTexture(source);
        if (turned.width > 0)
            texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        turned.width, turned.height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, turned.pixels.data(), turned.width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            bytes = turned.pixels.size() * 4;
        }
    }
    if (std::find(turnedSeen_.begin(), turnedSeen_.end(), key) == turnedSeen_.end()) {
        turnedSeen_.push_back(key);
        if (turnedSeen_.size() > kTurnedSeen)
            turnedSeen_.pop_front();
        passing_ = texture;  // drawn once, then destroyed
        return texture;
    }
    turned_.Put(key, texture, bytes);
    return texture;
}

}  // namespace engine
