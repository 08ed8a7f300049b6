#include "engine/sdl/TextureCache.h"

#include <SDL.h>

namespace engine {

SDL_Texture* TextureCache::Find(const std::string& key, bool* found) {
    auto it = entries_.find(key);
    *found = it != entries_.end();
    if (!*found)
        return nullptr;
    lru_.splice(lru_.end(), lru_, it->second.lru);
    return it->second.texture;
}

void TextureCache::Put(const std::string& key, SDL_Texture* texture, size_t bytes) {
    auto old = entries_.find(key);
    if (old != entries_.end()) {
        if (old->second.texture)
            SDL_DestroyTexture(old->second.texture);
        bytes_ -= old->second.bytes;
        lru_.erase(old->second.lru);
        entries_.erase(old);
    }
    // Keep at least the newest entry, however large: it is about to be drawn.
    while (!lru_.empty() && bytes_ + bytes > budget_) {
        auto it = entries_.find(lru_.front());
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        lru_.pop_front();
    }
    lru_.push_back(key);
    entries_[key] = {texture, bytes, std::prev(lru_.end())};
    bytes_ += bytes;
}

void TextureCache::ErasePrefix(const std::string& prefix) {
    for (auto it = lru_.begin(); it != lru_.end();) {
        if (it->compare(0, prefix.size(), prefix) != 0) {
            ++it;
            continue;
        }
        auto entry = entries_.find(*it);
        if (entry->second.texture)
            SDL_DestroyTexture(entry->second.texture);
        bytes_ -= entry->second.bytes;
        entries_.erase(entry);
        it = lru_.erase(it);
    }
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
