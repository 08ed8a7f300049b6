/*
 * Keeps textures by key within a byte budget, destroying the least recently used first. Each map
 * entry holds the place of its key in a list ordered by use: Find moves it to the back and stamps
 * the time, Put adds at the back, and eviction and Sweep take from the front.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL.h>

namespace engine {

// An entry may hold a null texture, so found, not the result, tells a miss. The slices pointer
// lasts only until the entry is dropped.
SDL_Texture* TextureCache::Find(const std::string& key, bool* found, const SliceGeometry** slices) {
    auto it = entries_.find(key);
    *found = it != entries_.end();
    if (slices)
        *slices = *found ? &it->second.slices : nullptr;
    if (!*found)
        return nullptr;
    lru_.splice(lru_.end(), lru_, it->second.lru);
    it->second.used = now_;
    return it->second.texture;
}

void TextureCache::Drop(std::unordered_map<std::string, Entry>::iterator it) {
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    lru_.erase(it->second.lru);
    entries_.erase(it);
}

void TextureCache::Put(const std::string& key, SDL_Texture* texture, size_t bytes,
                       const SliceGeometry& slices) {
    // The replaced texture's bytes come off before the budget is checked. With a budget of 100 and
    // 80 kept, adding 30 evicts until at most 70 remain.
    if (auto old = entries_.find(key); old != entries_.end())
        Drop(old);
    // Keep at least the newest entry, however large: it is about to be drawn.
    while (!lru_.empty() && bytes_ + bytes > budget_)
        Drop(entries_.find(lru_.front()));
    lru_.push_back(key);
    entries_[key] = {texture, bytes, now_, slices, std::prev(lru_.end())};
    bytes_ += bytes;
}

void TextureCache::Erase(const std::string& key) {
    if (auto it = entries_.find(key); it != entries_.end())
        Drop(it);
}

void TextureCache::ErasePrefix(const std::string& prefix) {
    for (auto it = lru_.begin(); it != lru_.end();) {
        auto entry = entries_.find(*it);
        // Moved on first, because Drop erases the node it stood on.
        ++it;
        if (entry->first.compare(0, prefix.size(), prefix) == 0)
            Drop(entry);
    }
}

size_t TextureCache::Sweep(uint64_t maxIdle) {
    size_t before = bytes_;
    // The list runs from the least recently used, so the idle ones are at its front.
    while (!lru_.empty()) {
        auto it = entries_.find(lru_.front());
        // With maxIdle 50, an entry last used at 100 stays at 150 and goes at 151.
        if (it->second.used + maxIdle >= now_)
            break;
        Drop(it);
    }
    return before - bytes_;
}

std::multimap<size_t, std::string, std::greater<>> TextureCache::BytesByPrefix() const {
    std::map<std::string, size_t> sums;
    for (const auto& [key, e] : entries_)
        sums[key.substr(0, key.find('#'))] += e.bytes;
    std::multimap<size_t, std::string, std::greater<>> out;
    for (const auto& [prefix, bytes] : sums)
        out.emplace(bytes, prefix);
    return out;
}

void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
}

}  // namespace engine
