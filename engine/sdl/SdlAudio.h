#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/media/Audio.h"

struct Mix_Chunk;

namespace engine {

// Plays sound clips through SDL2_mixer on 16 channels, so sounds overlap. Each clip is converted
// once (from its WAV image, which the mixer resamples to the device's format) and kept. With no
// sound device the game carries on silently.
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
    bool isOpen() const { return open_; }
    void Play(const SoundClip& clip) override;
    // Number of clips converted so far.
    size_t convertedCount() const { return chunks_.size(); }

  private:
    Mix_Chunk* Chunk(const SoundClip& clip);

    bool open_ = false;
    bool subsystem_ = false;
    std::map<std::tuple<std::string, int, size_t>, Mix_Chunk*> chunks_;
};

}  // namespace engine
