#pragma once
#include <cstddef>
#include <string>

#include "engine/sdl/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The bottom of a frame kept as one texture: an opaque picture (a screen's background) and the
// picture drawn straight over it (the table), merged once with the same copies a frame draws them
// with, so that the two are not kept side by side. The frame then copies the merged texture where
// it drew the first and draws nothing for the second, and every pixel comes out the same.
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
    // comes of it (null when it cannot be made) is kept under key.
    void Merge(SDL_Renderer* renderer, const std::string& key, SDL_Texture* below, SDL_Texture* above, int x,
               int y);
    void Clear();
    // Keeps no merge under key: the pair cannot be merged (so it is not tried every frame).
    void Refuse(const std::string& key) {
        Clear();
        key_ = key;
    }
    const std::string& key() const { return key_; }
    SDL_Texture* texture() const { return texture_; }
    size_t bytes() const { return bytes_; }
    // Whether the merged pictures include one whose key starts with prefix.
    bool Holds(const std::string& prefix) const;

    // The key of the merge of two sprites' keys and the place of the second.
    static std::string KeyOf(const std::string& below, const std::string& above, int x, int y);

  private:
    std::string key_;
    SDL_Texture* texture_ = nullptr;
    size_t bytes_ = 0;
};

}  // namespace engine
