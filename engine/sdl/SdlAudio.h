#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/media/Audio.h"
#include "engine/media/AudioMixer.h"

namespace engine {

// Plays sound clips through SDL's own audio device on 16 voices of an AudioMixer, so sounds
// overlap. The device is opened for 16-bit stereo at 44.1 kHz (SDL converts that to what the
// hardware takes); each clip is converted to it once (SDL_AudioCVT) and kept. With no sound device
// the game carries on silently.
class SdlAudio : public AudioOutput {
  public:
    static constexpr int kChannels = 16;

    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device; false (with one log line) when there is none.
    bool Open();
    void Close();
    bool isOpen() const { return device_ != 0; }
    void Play(const SoundClip& clip) override;
    // Number of clips converted so far.
    size_t convertedCount() const { return converted_.size(); }

  private:
    static void Fill(void* self, uint8_t* stream, int length);
    AudioMixer::Samples Converted(const SoundClip& clip);

    uint32_t device_ = 0;
    bool subsystem_ = false;
    AudioMixer mixer_{kChannels};
    std::map<std::tuple<std::string, int, size_t>, AudioMixer::Samples> converted_;
};

}  // namespace engine
