#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace engine {

// Textures by key, least recently used dropped first once their bytes pass a budget. An entry
// may hold no texture, to remember that making it failed (so it is not tried every frame).
class TextureCache {
  public:
    explicit TextureCache(size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture under key; *found tells whether there is an entry at all.
    SDL_Texture* Find(const std::string& key, bool* found);
    void Put(const std::string& key, SDL_Texture* texture, size_t bytes);
    void Clear();
    // Destroys every texture whose key starts with prefix.
    void ErasePrefix(const std::string& prefix);
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        SDL_Texture* texture;
        size_t bytes;
        std::list<std::string>::iterator lru;
    };
    size_t budget_;
    size_t bytes_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> lru_;
};

}  // namespace engine
