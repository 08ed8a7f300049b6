#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono 16-bit sound held in memory, as synthesized by the art library. Its samples may be made
// when first asked for: copies of a clip share them, so they are made once for all of them.
class SoundClip {
  public:
    using Maker = std::function<std::vector<int16_t>()>;

    SoundClip() = default;
    SoundClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    // A clip whose samples `make` gives the first time they are needed (on any thread).
    SoundClip(std::string name, int sampleRate, Maker make);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Makes the samples now if they are not made yet (waiting if another thread is making them).
    const std::vector<int16_t>& samples() const;
    // Whether the samples are made, without making them.
    bool made() const;
    float seconds() const {
        return sampleRate_ > 0 ? static_cast<float>(samples().size()) / static_cast<float>(sampleRate_) : 0;
    }
    // The clip as a RIFF/WAVE file image (PCM, mono, 16 bit), for decoders that read WAV.
    std::vector<uint8_t> ToWav() const;

    // Makes the samples of the clips not made yet on a thread of its own, in order, so that they are
    // ready when first played. The thread stops (after the clip it is making) when the program ends.
    static void MakeInBackground(std::vector<SoundClip> clips);

  private:
    struct Samples;
    std::string name_;
    int sampleRate_ = 44100;
    std::shared_ptr<Samples> samples_;
};

}  // namespace engine
