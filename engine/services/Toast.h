#pragma once
#include <deque>
#include <string>
#include <vector>

namespace engine {

// Short messages over the screen, as a phone's toasts: one at a time for SecondsFor(text) of real
// time (game time stopped or not: at least kSeconds, longer for a long text), the others waiting in
// order. Showing the text that is up again starts
// its time afresh instead of queueing it; a text already waiting is not queued twice. The overlay
// that draws them (ToastOverlay) is made with the first toast and outlives scene loads. Every text
// asked for is also kept in history(), which tests read.
class Toast {
  public:
    static constexpr double kSeconds = 2.0;
    // A long text stays this long a character (a code point), so it can be read to its end.
    static constexpr double kSecondsPerCharacter = 0.06;

    // How long a text stays up: kSeconds, or kSecondsPerCharacter for each of its characters when
    // that is longer.
    static double SecondsFor(const std::string& text);

    static void Show(const std::string& text);
    // The text on screen; empty when none is.
    static const std::string& current();
    // Real seconds the current text has left.
    static double remaining();
    // Texts waiting after the current one, in order.
    static const std::deque<std::string>& waiting();
    // Every text passed to Show since the last reset, in order (repeats included).
    static const std::vector<std::string>& history();

    // Lets real time pass: the current text goes when its time is over and the next comes up.
    static void Advance(double seconds);
    // Forgets every toast (a fresh start of the engine).
    static void Reset();
};

}  // namespace engine
