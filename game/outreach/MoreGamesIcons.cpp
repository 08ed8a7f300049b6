/*
 * Holds the state and sprite of each icon address for all entries of a list. An address without a
 * slot is Missing; StartLoading makes it Loading, and Keep or Fail settles it. A settled address
 * stays so until Release empties the set, while an abandoned load goes back to Missing so another
 * entry can try.
 */
#include "game/outreach/MoreGamesIcons.h"

#include "engine/media/LoadedSprites.h"

MoreGamesIcons::~MoreGamesIcons() {
    Release();
}

MoreGamesIcons::State MoreGamesIcons::state(const std::string& address) const {
    auto it = slots_.find(address);
    return it == slots_.end() ? State::Missing : it->second.state;
}

engine::Sprite MoreGamesIcons::sprite(const std::string& address) const {
    auto it = slots_.find(address);
    return it == slots_.end() || it->second.state != State::Kept ? engine::Sprite{} : it->second.sprite;
}

void MoreGamesIcons::StartLoading(const std::string& address) {
    slots_[address].state = State::Loading;
}

engine::Sprite MoreGamesIcons::Keep(const std::string& address, const engine::Picture& picture) {
    Slot& slot = slots_[address];
    engine::LoadedSprites::Remove(slot.sprite);
    // A picture that arrives while the list is hidden is dropped and its slot erased, so the
    // address is loaded afresh when the list is next shown.
    if (!shown_ && !picture.empty()) {
        slots_.erase(address);
        return {};
    }
    // A channel per address: no icon of the list pushes another out.
    slot.sprite = engine::LoadedSprites::Add(picture, "moregames:" + address);
    slot.state = slot.sprite.valid() ? State::Kept : State::Failed;
    return slot.sprite;
}

void MoreGamesIcons::Fail(const std::string& address) {
    slots_[address].state = State::Failed;
}

void MoreGamesIcons::Abandon(const std::string& address) {
    auto it = slots_.find(address);
    // Kept and Failed slots are left alone, so a late call cannot discard a result other entries
    // use.
    if (it != slots_.end() && it->second.state == State::Loading)
        slots_.erase(it);
}

void MoreGamesIcons::Release() {
    for (auto& [address, slot] : slots_)
        engine::LoadedSprites::Remove(slot.sprite);
    slots_.clear();
}

int MoreGamesIcons::kept() const {
    int n = 0;
    for (const auto& [address, slot] : slots_)
        n += slot.state == State::Kept ? 1 : 0;
    return n;
}
