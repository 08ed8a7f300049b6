#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Mixes sounds for an output device on a fixed number of voices, so sounds overlap. A sound is a
// block of 16-bit samples already in the device's format (interleaved channels at its rate); it
// plays once on a free voice, or, with every voice busy, in place of the one started longest ago.
// The voices are summed at the mixer's volume and clipped to 16 bits. Knows nothing of a device:
// the output calls Mix from its own thread and keeps Play and Mix apart with its own lock.
class AudioMixer {
  public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;
    static constexpr int kMaxVolume = 128;

    explicit AudioMixer(int voices);

    // Starts the sound and returns the voice it plays on (-1 for an empty sound).
    int Play(Samples samples);
    // 0 (silent) to kMaxVolume (the samples as they are); values outside are brought inside.
    void SetVolume(int volume);
    int volume() const { return volume_; }
    // Writes the next `count` samples of the mix into `out`; silence where nothing plays. A voice
    // whose sound has ended is free again.
    void Mix(int16_t* out, size_t count);
    // Stops every voice.
    void Stop();
    int voices() const { return static_cast<int>(voices_.size()); }
    // Voices playing now.
    int playing() const;

  private:
    struct Voice {
        Samples samples;
        size_t at = 0;
        uint64_t started = 0;  // order of starting, to find the oldest
    };
    std::vector<Voice> voices_;
    std::vector<int32_t> sum_;
    uint64_t starts_ = 0;
    int volume_ = kMaxVolume;
};

}  // namespace engine
