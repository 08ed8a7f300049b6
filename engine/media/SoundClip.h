#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A mono 16-bit sound held in memory, as synthesized by the art library.
class SoundClip {
  public:
    SoundClip() = default;
    SoundClip(std::string name, int sampleRate, std::vector<int16_t> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    float seconds() const { return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0; }
    // The clip as a RIFF/WAVE file image (PCM, mono, 16 bit), for decoders that read WAV.
    std::vector<uint8_t> ToWav() const;

  private:
    std::string name_;
    int sampleRate_ = 44100;
    std::vector<int16_t> samples_;
};

}  // namespace engine
