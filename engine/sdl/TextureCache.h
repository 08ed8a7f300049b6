#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/media/SliceGeometry.h"

struct SDL_Texture;

namespace engine {

// Textures by key, least recently used dropped first once their bytes pass a budget, and dropped
// too once nothing has asked for them for a while (Sweep), so that what a long session has shown
// once is not kept for the rest of it. An entry may hold no texture, to remember that making it
// failed (so it is not tried every frame), and may hold a picture cut down to its corners and strips
// (SliceGeometry), with the geometry that draws it whole.
class TextureCache {
  public:
    explicit TextureCache(size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture under key; *found tells whether there is an entry at all. Marks it used now.
    // With slices, *slices is the entry's geometry (valid until the entry goes).
    SDL_Texture* Find(const std::string& key, bool* found, const SliceGeometry** slices = nullptr);
    void Put(const std::string& key, SDL_Texture* texture, size_t bytes, const SliceGeometry& slices = {});
    void Clear();
    // Destroys the texture under key, if there is one.
    void Erase(const std::string& key);
    // Destroys every texture whose key starts with prefix.
    void ErasePrefix(const std::string& prefix);
    // The time entries are marked with when used (any unit that only grows, such as milliseconds).
    void SetNow(uint64_t now) { now_ = now; }
    // Drops the entries last used before now - maxIdle; returns the bytes let go.
    size_t Sweep(uint64_t maxIdle);
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }
    // Bytes by what comes before the first '#' of the keys (a sprite's kind), largest first.
    std::multimap<size_t, std::string, std::greater<>> BytesByPrefix() const;

  private:
    struct Entry {
        SDL_Texture* texture;
        size_t bytes;
        uint64_t used;
        SliceGeometry slices;
        std::list<std::string>::iterator lru;
    };
    void Drop(std::unordered_map<std::string, Entry>::iterator it);

    size_t budget_;
    size_t bytes_ = 0;
    uint64_t now_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> lru_;
};

}  // namespace engine
