#pragma once
#include <deque>
#include <string>

#include "engine/media/SoundClip.h"

namespace engine {

// Where sounds go: the SDL backend plays them (overlapping), the headless one only records them.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Play(const SoundClip& clip) = 0;
};

// Plays sound clips once through the installed output, and keeps the names of the most recent
// clips played so tests can see which sounds a scene made.
class Audio {
  public:
    static void SetOutput(AudioOutput* output) { output_ = output; }
    static void Play(const SoundClip& clip);
    static const std::deque<std::string>& played() { return played_; }
    static void ClearPlayed() { played_.clear(); }

  private:
    static inline AudioOutput* output_ = nullptr;
    static inline std::deque<std::string> played_;
};

}  // namespace engine
