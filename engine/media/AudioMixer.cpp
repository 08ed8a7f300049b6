#include "engine/media/AudioMixer.h"

#include <algorithm>
#include <cstdint>

namespace engine {

AudioMixer::AudioMixer(int voices) : voices_(static_cast<size_t>(std::max(voices, 1))) {}

int AudioMixer::Play(Samples samples) {
    if (!samples || samples->empty())
        return -1;
    // The first free voice; with none, the one that started longest ago.
    size_t chosen = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].samples) {
            chosen = i;
            break;
        }
        if (voices_[i].started < voices_[chosen].started)
            chosen = i;
    }
    Voice& voice = voices_[chosen];
    voice.samples = std::move(samples);
    voice.at = 0;
    voice.started = ++starts_;
    return static_cast<int>(chosen);
}

void AudioMixer::SetVolume(int volume) {
    volume_ = std::clamp(volume, 0, kMaxVolume);
}

void AudioMixer::Mix(int16_t* out, size_t count) {
    sum_.assign(count, 0);
    for (Voice& voice : voices_) {
        if (!voice.samples)
            continue;
        const std::vector<int16_t>& samples = *voice.samples;
        const size_t n = std::min(count, samples.size() - voice.at);
        for (size_t i = 0; i < n; ++i)
            sum_[i] += samples[voice.at + i];
        voice.at += n;
        if (voice.at >= samples.size())
            voice.samples.reset();
    }
    // Summed in 32 bits, scaled, then clipped once: loud sounds together flatten at full scale
    // instead of wrapping round to the other sign.
    for (size_t i = 0; i < count; ++i) {
        const int64_t scaled = int64_t{sum_[i]} * volume_ / kMaxVolume;
        out[i] = static_cast<int16_t>(std::clamp<int64_t>(scaled, INT16_MIN, INT16_MAX));
    }
}

void AudioMixer::Stop() {
    for (Voice& voice : voices_)
        voice.samples.reset();
}

int AudioMixer::playing() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples != nullptr; }));
}

}  // namespace engine
