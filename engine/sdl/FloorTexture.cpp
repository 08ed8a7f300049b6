#include "engine/sdl/FloorTexture.h"

#include <SDL.h>

#include <cstdint>
#include <system_error>

#include "engine/media/PictureCache.h"
#include "engine/sdl/CopyPlan.h"

namespace engine {

namespace {

// A surface over a locked streaming texture's pixels, as the software renderer blits from.
SDL_Surface* Over(SDL_Texture* texture, int* w, int* h) {
    void* pixels = nullptr;
    int pitch = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, w, h);
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, *w, *h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        SDL_UnlockTexture(texture);
    return s;
}

}  // namespace

FloorTexture::Pair FloorTexture::FindPair(const DrawList& list) {
    Pair pair;
    size_t i = 0;
    while (i < list.commands.size() && list.commands[i].type == DrawCommand::Type::Clip)
        ++i;
    if (i + 1 >= list.commands.size())
        return pair;
    auto plain = [](const DrawCommand& c, CopyPlan* plan) {
        if (c.type != DrawCommand::Type::Sprite || c.radial || c.additive || c.color != 0xffffffffu)
            return false;
        *plan = CopyPlan::Of(c, c.pixelWidth, c.pixelHeight);
        return plan->AllAtOwnSize(c.pixelWidth, c.pixelHeight);
    };
    CopyPlan b, a;
    // Only a background is worth it: a picture over half the output or more.
    if (!plain(list.commands[i], &b) || static_cast<int64_t>(b.dst.w) * b.dst.h * 2 <
                                            static_cast<int64_t>(list.outputWidth) * list.outputHeight)
        return pair;
    if (!plain(list.commands[i + 1], &a) || a.dst.x < b.dst.x || a.dst.y < b.dst.y ||
        a.dst.x + a.dst.w > b.dst.x + b.dst.w || a.dst.y + a.dst.h > b.dst.y + b.dst.h)
        return pair;
    pair.at = static_cast<int>(i);
    pair.x = a.dst.x - b.dst.x;
    pair.y = a.dst.y - b.dst.y;
    return pair;
}

std::string FloorTexture::KeyOf(const std::string& below, const std::string& above, int x, int y) {
    std::string key = below;
    key.append("+").append(above).append("@").append(std::to_string(x)).append(",").append(std::to_string(y));
    return key;
}

bool FloorTexture::Holds(const std::string& prefix) const {
    if (key_.compare(0, prefix.size(), prefix) == 0)
        return true;
    std::string second = "+";
    second.append(prefix);
    return key_.find(second) != std::string::npos;
}

uint32_t FloorTexture::Format() const {
    // Every pixel is opaque: XRGB holds the same words, its top byte unread.
    return noAlpha_ ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

std::string FloorTexture::CacheKeyOf(const std::string& key) {
    std::string cacheKey = "floor:";
    cacheKey.append(key);
    return cacheKey;
}

void FloorTexture::Merge(SDL_Renderer* renderer, const std::string& key, SDL_Texture* below,
                         SDL_Texture* above, int x, int y, bool keep) {
    Clear();
    key_ = key;
    int bw = 0, bh = 0, aw = 0, ah = 0;
    SDL_Surface* b = Over(below, &bw, &bh);
    SDL_Surface* a = b ? Over(above, &aw, &ah) : nullptr;
    SDL_Surface* out = a ? SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (out) {
        // As the frame draws them: the opaque one copied, the other blended over it (copied when
        // it is opaque too).
        SDL_SetSurfaceBlendMode(b, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(a, SDL_GetTextureUserData(above) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect at{x, y, aw, ah};
        if (SDL_BlitSurface(b, nullptr, out, nullptr) == 0 && SDL_BlitSurface(a, nullptr, out, &at) == 0) {
            texture_ = SDL_CreateTexture(renderer, Format(), SDL_TEXTUREACCESS_STREAMING, bw, bh);
            if (texture_) {
                SDL_UpdateTexture(texture_, nullptr, out->pixels, out->pitch);
                SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
                bytes_ = static_cast<size_t>(bw) * bh * 4;
                if (keep && PictureCache::IsOpen() && out->pitch == bw * 4)
                    out = Write(key, out);
            }
        }
        SDL_FreeSurface(out);
    }
    if (a) {
        SDL_FreeSurface(a);
        SDL_UnlockTexture(above);
    }
    if (b) {
        SDL_FreeSurface(b);
        SDL_UnlockTexture(below);
    }
}

SDL_Surface* FloorTexture::Write(const std::string& key, SDL_Surface* merged) {
    // Written while the frame goes on (the file takes longer than the frame), from the merge itself
    // rather than a copy made during the frame. It goes as soon as it is written: the future keeps
    // its task (and what the task holds) until the next write, and a full-window picture would stay
    // beside the floor for the rest of the run.
    std::shared_ptr<SDL_Surface> words(merged, &SDL_FreeSurface);
    writeCopy_ = words;
    auto write = [cacheKey = CacheKeyOf(key), words]() mutable {
        PictureCache::Store(cacheKey, static_cast<const uint32_t*>(words->pixels), words->w, words->h);
        words.reset();
    };
    try {
        writing_ = std::async(std::launch::async, write);
    } catch (const std::system_error&) {
        write();  // no thread to be had
    }
    return nullptr;
}

bool FloorTexture::StartReading(SDL_Renderer* renderer, const std::string& key, int w, int h) {
    if (w <= 0 || h <= 0 || !PictureCache::Holds(CacheKeyOf(key)))
        return false;
    Clear();
    texture_ = SDL_CreateTexture(renderer, Format(), SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture_ && (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0 || pitch != w * 4)) {
        if (pixels)
            SDL_UnlockTexture(texture_);
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!texture_)
        return false;
    key_ = key;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    bytes_ = static_cast<size_t>(w) * h * 4;
    auto read = [cacheKey = CacheKeyOf(key), w, h, words = static_cast<uint32_t*>(pixels)] {
        return PictureCache::LoadInto(cacheKey, w, h, words);
    };
    try {
        reading_ = std::async(std::launch::async, read);
    } catch (const std::system_error&) {
        reading_ = std::async(std::launch::deferred, read);  // read when waited for
    }
    return true;
}

void FloorTexture::FinishReading() {
    if (!reading_.valid())
        return;
    const bool whole = reading_.get();
    SDL_UnlockTexture(texture_);
    if (!whole)
        Clear();  // merged anew from its two pictures, and kept again
}

void FloorTexture::Clear() {
    if (reading_.valid()) {
        reading_.wait();
        reading_ = {};
        SDL_UnlockTexture(texture_);
    }
    if (writing_.valid())
        writing_.wait();
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    bytes_ = 0;
    key_.clear();
}

}  // namespace engine
