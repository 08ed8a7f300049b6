#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// A hold on the keyboard for what is in front of everything else: a dialog, a full-screen ad, a
// picture browser. While any capture is held, the back key and the other keys go to the one held
// last (the top-most thing on the screen) and to nothing below it; with none held they reach
// EventSystem::backKeyPressed and keyPressed as usual. A capture is released when it is reset or
// destroyed, so a component keeps one as a member while it is shown.
class KeyCapture {
  public:
    using BackHandler = std::function<void()>;
    using KeyHandler = std::function<void(char)>;

    KeyCapture() = default;
    KeyCapture(KeyCapture&& other) noexcept;
    KeyCapture& operator=(KeyCapture&& other) noexcept;
    KeyCapture(const KeyCapture&) = delete;
    KeyCapture& operator=(const KeyCapture&) = delete;
    ~KeyCapture() { reset(); }

    // Takes the keys until released: onBack hears the back key, onKey (when given) the others.
    [[nodiscard]] static KeyCapture Hold(BackHandler onBack, KeyHandler onKey = {});
    void reset();
    bool held() const { return id_ != 0; }

    // Whether any capture is held.
    static bool Any();
    // Hands the back key (or a key) to the top-most capture; false when none is held.
    static bool DeliverBack();
    static bool DeliverKey(char key);
    // Drops every capture (a test's fresh start).
    static void ResetAll();

  private:
    explicit KeyCapture(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace engine
