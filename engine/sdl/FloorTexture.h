#pragma once
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The bottom of a frame kept as one texture: an opaque picture (a screen's background) and the
// picture drawn straight over it (the table), merged once with the same copies a frame draws them
// with, so that the two are not kept side by side. The frame then copies the merged texture where
// it drew the first and draws nothing for the second, and every pixel comes out the same. A merge
// of two pictures that come out the same in every run is kept in the picture cache, so that a
// later start copies it into its texture rather than painting, loading and merging the two (at
// 2560 x 1440, two pictures of 26 MB and a tenth of a second of the first frame).
class FloorTexture {
  public:
    // The two commands of a list that can be kept merged: the first sprite (after any clips) and
    // the next, both copied upright at their own size untinted, the first over half the output
    // (a background), the second within it at (x, y) of it. at is the first's index, or -1.
    struct Pair {
        int at = -1;
        int x = 0, y = 0;
    };
    static Pair FindPair(const DrawList& list);

    FloorTexture() = default;
    ~FloorTexture() { Clear(); }
    FloorTexture(const FloorTexture&) = delete;
    FloorTexture& operator=(const FloorTexture&) = delete;

    // Merges above, placed at (x, y) of below and blended unless it is opaque, over a copy of
    // below; both are the software renderer's streaming textures of ARGB8888 pixels. Whatever
    // comes of it (null when it cannot be made) is kept under key; with keep, a merge made is also
    // written to the picture cache (on a thread of its own) for the starts to come.
    void Merge(SDL_Renderer* renderer, const std::string& key, SDL_Texture* below, SDL_Texture* above, int x,
               int y, bool keep = false);
    // Starts reading the merge kept under key by an earlier start into a new w x h texture, on a
    // thread of its own; false (and the floor left as it was) when the picture cache holds none or
    // no texture can be had. Until FinishReading, the texture is the floor under key but must not
    // be drawn.
    bool StartReading(SDL_Renderer* renderer, const std::string& key, int w, int h);
    // Waits for the reading started, if any: the floor is then the kept merge, or, when there was
    // none or it was not whole, no floor at all.
    void FinishReading();
    void Clear();
    // The target keeps no alpha (a window's XRGB surface): floors are then made in that format, with
    // the same pixels, and copied onto it row by row rather than pixel by pixel.
    void SetNoAlpha(bool on) { noAlpha_ = on; }
    // Keeps no merge under key: the pair cannot be merged (so it is not tried every frame).
    void Refuse(const std::string& key) {
        Clear();
        key_ = key;
    }
    const std::string& key() const { return key_; }
    SDL_Texture* texture() const { return texture_; }
    size_t bytes() const { return bytes_; }
    // Whether the last merge handed over to be written to the picture cache is still held (until
    // written).
    bool HoldsWriteCopy() const { return !writeCopy_.expired(); }
    // Whether the merged pictures include one whose key starts with prefix.
    bool Holds(const std::string& prefix) const;

    // The key of the merge of two sprites' keys and the place of the second.
    static std::string KeyOf(const std::string& below, const std::string& above, int x, int y);
    // The picture cache's key for the merge kept under key.
    static std::string CacheKeyOf(const std::string& key);

  private:
    // The format of the floor's texture.
    uint32_t Format() const;
    // Writes a merge (ARGB words, rows without padding) to the picture cache under key's, and frees
    // it once written; gives null, the merge being the writer's now.
    SDL_Surface* Write(const std::string& key, SDL_Surface* merged);

    std::string key_;
    SDL_Texture* texture_ = nullptr;
    size_t bytes_ = 0;
    bool noAlpha_ = false;
    // The reading under way (the texture locked meanwhile), and the writing of the last merge.
    std::future<bool> reading_;
    std::future<void> writing_;
    std::weak_ptr<SDL_Surface> writeCopy_;
};

}  // namespace engine
