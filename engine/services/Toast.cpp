/*
 * Keeps a queue of short messages with one on show at a time. Show starts a text or queues it,
 * Advance runs down its time, and Next brings up the following one. All of it works on the single
 * State behind S().
 */
#include "engine/services/Toast.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/services/ToastOverlay.h"

namespace engine {
namespace {

struct State {
    std::string current;
    double remaining = 0;
    std::deque<std::string> waiting;
    std::vector<std::string> history;
};

State& S() {
    static State state;
    return state;
}

const bool kStaticsReset = Statics::Register([] { Toast::Reset(); });

void Next() {
    State& s = S();
    s.current.clear();
    s.remaining = 0;
    if (!s.waiting.empty()) {
        s.current = std::move(s.waiting.front());
        s.waiting.pop_front();
        s.remaining = Toast::SecondsFor(s.current);
    }
}

}  // namespace

void Toast::Show(const std::string& text) {
    State& s = S();
    // Recorded before any test, so history also holds empty and repeated texts.
    s.history.push_back(text);
    if (text.empty())
        return;
    // Repeating the text on show restarts its time; one already waiting is not queued twice.
    if (s.current == text) {
        s.remaining = SecondsFor(text);
    } else if (s.current.empty()) {
        s.current = text;
        s.remaining = SecondsFor(text);
    } else if (std::find(s.waiting.begin(), s.waiting.end(), text) == s.waiting.end()) {
        s.waiting.push_back(text);
    }
    ToastOverlay::Ensure();
}

double Toast::SecondsFor(const std::string& text) {
    // UTF-8: every byte but a continuation byte starts a character.
    const auto characters = std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return std::max(kSeconds, kSecondsPerCharacter * static_cast<double>(characters));
}

const std::string& Toast::current() {
    return S().current;
}

double Toast::remaining() {
    return S().remaining;
}

const std::deque<std::string>& Toast::waiting() {
    return S().waiting;
}

const std::vector<std::string>& Toast::history() {
    return S().history;
}

void Toast::Advance(double seconds) {
    State& s = S();
    if (s.current.empty())
        return;
    // Overshoot is not carried over: with 0.1 left, a step of 0.5 still gives the next text its
    // full time.
    s.remaining -= seconds;
    if (s.remaining <= 0)
        Next();
}

void Toast::Reset() {
    S() = State{};
    ToastOverlay::Forget();
}

}  // namespace engine
