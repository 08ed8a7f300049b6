/*
 * Holds pictures in one process-wide list, oldest first, and hands them to the sprite registry by
 * index. Add appends a picture, then drops the oldest of the same channel beyond kKeep; an index
 * dropped by Add, Remove or Clear goes to the forget listeners. Indices rise and are not reused,
 * which is what lets renderers cache by index.
 */
#include "engine/media/LoadedSprites.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/media/PictureLoader.h"
#include "engine/media/SpriteRegistry.h"

namespace engine {

namespace {

struct Kept {
    int index;
    std::string channel;
    Picture picture;
};

struct State {
    std::deque<Kept> pictures;
    int nextIndex = 1;
    bool registered = false;
    std::vector<std::pair<int, LoadedSprites::ForgetListener>> listeners;
    int nextListener = 1;
};

State& Get() {
    static State state;
    return state;
}

const bool kStaticsReset = Statics::Register([] { LoadedSprites::Clear(); });

void Forgotten(int index) {
    // A copy: a listener may add or remove listeners.
    const auto listeners = Get().listeners;
    for (const auto& [id, listener] : listeners)
        listener(index);
}

}  // namespace

Sprite LoadedSprites::Add(const Picture& picture, const std::string& channel) {
    if (picture.empty())
        return {};
    State& state = Get();
    // Registered once. The callback looks the index up at paint time, so a forgotten picture
    // yields an empty one instead of a dangling pointer.
    if (!state.registered) {
        SpriteRegistry::Get().RegisterRaster(kKind, [](int index, int w, int h) {
            const Picture* kept = Find(Sprite{kKind, index, 0, 0});
            return kept ? PictureLoader::Resize(*kept, w, h) : Picture{};
        });
        state.registered = true;
    }
    int index = state.nextIndex++;
    state.pictures.push_back({index, channel, picture});
    // Counts the new picture too: with kKeep 2, a third in the channel makes 3, and the loop below
    // drops the oldest one and stops.
    int inChannel = 0;
    for (auto it = state.pictures.rbegin(); it != state.pictures.rend(); ++it)
        inChannel += it->channel == channel;
    for (auto it = state.pictures.begin(); it != state.pictures.end() && inChannel > kKeep;) {
        if (it->channel == channel) {
            Forgotten(it->index);
            it = state.pictures.erase(it);
            --inChannel;
        } else {
            ++it;
        }
    }
    return Sprite{kKind, index, static_cast<float>(picture.width()), static_cast<float>(picture.height())};
}

const Picture* LoadedSprites::Find(const Sprite& sprite) {
    if (sprite.kind != kKind)
        return nullptr;
    // The pointer returned leads into the deque: adding at the end leaves it valid, but erasing a
    // picture, as Add may, can invalidate it.
    for (const Kept& k : Get().pictures)
        if (k.index == sprite.index)
            return &k.picture;
    return nullptr;
}

void LoadedSprites::Remove(const Sprite& sprite) {
    if (sprite.kind != kKind)
        return;
    if (std::erase_if(Get().pictures, [&](const Kept& k) { return k.index == sprite.index; }) > 0)
        Forgotten(sprite.index);
}

void LoadedSprites::Clear() {
    // The index keeps counting: a texture cached for an old index must never be taken for a new one.
    std::deque<Kept> gone = std::move(Get().pictures);
    // A moved-from deque has no promised contents, so it is emptied before the listeners run and
    // Find gives them null.
    Get().pictures.clear();
    for (const Kept& k : gone)
        Forgotten(k.index);
}

int LoadedSprites::AddForgetListener(ForgetListener listener) {
    State& state = Get();
    const int id = state.nextListener++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void LoadedSprites::RemoveForgetListener(int id) {
    std::erase_if(Get().listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
