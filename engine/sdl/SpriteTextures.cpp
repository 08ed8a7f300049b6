#include "engine/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/media/SpriteRegistry.h"
#include "engine/sdl/SlicedCopy.h"
#include "engine/sdl/TurnedPicture.h"

namespace engine {

namespace {

constexpr size_t kSpriteBudget = 40u << 20;
constexpr size_t kTextBudget = 8u << 20;
constexpr size_t kTurnedBudget = 3u << 20;
// Turned pictures asked for once are not kept (a card in flight is turned anew every frame); the
// keys of this many recent ones are remembered, and a picture asked for again is kept.
constexpr size_t kTurnedSeen = 64;
// The sprites whose shape is known at most; beyond, the record starts again (an unknown shape only
// costs a larger redraw).
constexpr size_t kMaxShapes = 4096;

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, FontSystem& fonts, bool software)
    : renderer_(renderer),
      fonts_(fonts),
      software_(software),
      sprites_(kSpriteBudget),
      texts_(kTextBudget),
      turned_(kTurnedBudget) {}

void SpriteTextures::SetSlicing(bool on) {
    slicing_ = on;
    turned_.Clear();
    sprites_.Clear();
}

void SpriteTextures::ErasePrefix(const std::string& prefix) {
    sprites_.ErasePrefix(prefix);
    turned_.ErasePrefix(prefix);
}

void SpriteTextures::Clear() {
    turned_.Clear();
    sprites_.Clear();
    texts_.Clear();
}

void SpriteTextures::SetNow(uint64_t now) {
    for (TextureCache* cache : {&sprites_, &texts_, &turned_})
        cache->SetNow(now);
}

size_t SpriteTextures::Sweep(uint64_t idleMs) {
    size_t freed = 0;
    for (TextureCache* cache : {&sprites_, &texts_, &turned_})
        freed += cache->Sweep(idleMs);
    return freed;
}

void SpriteTextures::Report(std::string& out) const {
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
    one(out, "sprites", sprites_);
    one(out, "texts", texts_);
    one(out, "turned", turned_);
}

SDL_Texture* SpriteTextures::KeptSprite(const DrawCommand& c) {
    bool found = false;
    return sprites_.Find(SpriteKey(c), &found);
}

void SpriteTextures::EraseSprite(const DrawCommand& c) {
    sprites_.Erase(SpriteKey(c));
}

const SpriteShape* SpriteTextures::Shape(const DrawCommand& c) const {
    auto found = shapes_.find(SpriteKey(c));
    return found == shapes_.end() ? nullptr : &found->second;
}

void SpriteTextures::DoneWith(SDL_Texture* turned) {
    if (turned == passing_) {
        SDL_DestroyTexture(passing_);
        passing_ = nullptr;
    }
}

std::string SpriteTextures::SpriteKey(const DrawCommand& c) {
    return c.kind + "#" + std::to_string(c.index) + "@" + std::to_string(c.pixelWidth) + "x" +
           std::to_string(c.pixelHeight);
}

std::string SpriteTextures::TextKey(const DrawCommand& c) {
    return std::to_string(static_cast<int>(c.face)) + (c.bold ? "b" : "r") + std::to_string(c.pixelSize) +
           ":" + c.text;
}

void SpriteTextures::PaintAhead(const DrawList& list, int floorAt, const DrawList* last) {
    std::vector<SpriteRegistry::Request> requests;
    const bool alike = last && last->commands.size() == list.commands.size();
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (floorAt >= 0 && (i == static_cast<size_t>(floorAt) || i == static_cast<size_t>(floorAt) + 1))
            continue;  // kept merged
        // Comparing is much cheaper than making the key and looking it up.
        if (alike && c == last->commands[i])
            continue;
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

SDL_Texture* SpriteTextures::SpriteTexture(const DrawCommand& c, SliceGeometry* slices) {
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
        uint32_t alphas = 0xff;  // every alpha ANDed: without a branch, the loop runs in vectors
        for (uint32_t& p : px) {
            alphas &= p;
            p = (p >> 8) | (p << 24);
        }
        const bool opaque = (alphas & 0xff) == 0xff;
        // A software renderer's streaming texture can be read back in place, to be turned.
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                    picture.width(), picture.height());
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, px.data(), picture.width() * 4);
            // The mark of an opaque picture (any non-null pointer); see CommandPainter::DrawTextured.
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

SDL_Texture* SpriteTextures::WholeTexture(const DrawCommand& c, SDL_Texture* cut,
                                          const SliceGeometry& slices) {
    std::string key = SpriteKey(c).append("|whole");
    bool found = false;
    SDL_Texture* texture = sprites_.Find(key, &found);
    if (found)
        return texture;
    texture = SlicedCopy::Whole(renderer_, cut, slices);
    sprites_.Put(key, texture, texture ? static_cast<size_t>(slices.width()) * slices.height() * 4 : 64);
    return texture;
}

SDL_Texture* SpriteTextures::TextTexture(const DrawCommand& c) {
    std::string key = TextKey(c);
    bool found = false;
    SDL_Texture* texture = texts_.Find(key, &found);
    if (found)
        return texture;
    size_t bytes = 64;
    TTF_Font* font = fonts_.available(c.face) ? fonts_.Font(c.face, c.bold, c.pixelSize) : nullptr;
    if (font) {
        // Laid out in this frame, the run was drawn already to find its ink: the same picture.
        SDL_Surface* s = software_ ? fonts_.TakeDrawn(c.face, c.bold, c.pixelSize, c.text) : nullptr;
        if (!s)
            s = TTF_RenderUTF8_Blended(font, c.text.c_str(), SDL_Color{255, 255, 255, 255});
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

SDL_Texture* SpriteTextures::TurnedTexture(const DrawCommand& c, SDL_Texture* source, int srcX, int srcY,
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
