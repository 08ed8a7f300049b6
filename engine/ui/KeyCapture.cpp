/*
 * Keeps key holds in one shared stack, each entry tied to its KeyCapture by id. Hold pushes, reset
 * erases by id, and delivery looks only at the last entry.
 */
#include "engine/ui/KeyCapture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Hold {
    uint64_t id;
    KeyCapture::BackHandler onBack;
    KeyCapture::KeyHandler onKey;
};

struct Stack {
    std::vector<Hold> holds;
    // Starts at 1 because id 0 marks a KeyCapture that holds nothing.
    uint64_t nextId = 1;
};

Stack& Holds() {
    static Stack stack;
    return stack;
}

}  // namespace

KeyCapture::KeyCapture(KeyCapture&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

KeyCapture& KeyCapture::operator=(KeyCapture&& other) noexcept {
    if (this != &other) {
        reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

KeyCapture KeyCapture::Hold(BackHandler onBack, KeyHandler onKey) {
    Stack& stack = Holds();
    uint64_t id = stack.nextId++;
    stack.holds.push_back({id, std::move(onBack), std::move(onKey)});
    return KeyCapture(id);
}

void KeyCapture::reset() {
    if (id_ == 0)
        return;
    // Holds may be released in any order: with 1, 2, 3 held, releasing 2 leaves 3 on top.
    std::erase_if(Holds().holds, [this](const auto& h) { return h.id == id_; });
    id_ = 0;
}

bool KeyCapture::Any() {
    return !Holds().holds.empty();
}

bool KeyCapture::DeliverBack() {
    if (Holds().holds.empty())
        return false;
    // A copy: the handler usually closes what it belongs to, releasing this very hold.
    BackHandler handler = Holds().holds.back().onBack;
    if (handler)
        handler();
    // True even without a handler: the top hold swallows the key.
    return true;
}

bool KeyCapture::DeliverKey(char key) {
    if (Holds().holds.empty())
        return false;
    KeyHandler handler = Holds().holds.back().onKey;
    if (handler)
        handler(key);
    return true;
}

void KeyCapture::ResetAll() {
    // nextId keeps counting, so a KeyCapture that outlives this cannot erase a newer hold by a
    // reused id.
    Holds().holds.clear();
}

}  // namespace engine
