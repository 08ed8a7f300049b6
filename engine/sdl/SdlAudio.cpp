#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// ALSA's own error lines ("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'" and seven
// more) go to standard error when a machine has no sound card, before SDL reports the failure that
// Open turns into the game's one line. ALSA lets a program replace its error printer; SDL loads
// the library at run time, so it is reached the same way. Nothing happens where ALSA is absent.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsaErrors() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    static bool done = false;
    if (done)
        return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler)
        setHandler(IgnoreAlsaError);
    // The library stays loaded: the handler lives in it, and SDL uses it next.
}

// The device's format, which the clips are converted to.
constexpr int kRate = 44100;
constexpr int kDeviceChannels = 2;

}  // namespace

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open() {
    if (device_ != 0)
        return true;
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "tonk: no sound (%s); playing silently\n", SDL_GetError());
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = 1024;
    want.callback = Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts the mix to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "tonk: no sound device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
        device_ = 0;
        mixer_.Stop();
        converted_.clear();
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlAudio::Fill(void* self, uint8_t* stream, int length) {
    // The device's format is 16-bit samples, as asked: the stream is whole samples.
    auto* audio = static_cast<SdlAudio*>(self);
    const size_t count = static_cast<size_t>(length) / sizeof(int16_t);
    audio->mixer_.Mix(reinterpret_cast<int16_t*>(stream), count);
}

AudioMixer::Samples SdlAudio::Converted(const SoundClip& clip) {
    auto key = std::make_tuple(clip.name(), clip.sampleRate(), clip.samples().size());
    auto it = converted_.find(key);
    if (it != converted_.end())
        return it->second;
    AudioMixer::Samples samples;
    const std::vector<int16_t>& mono = clip.samples();
    auto warn = [&clip](const char* why) {
        Debug::LogWarning(std::string("Sound '").append(clip.name()).append("' ").append(why));
    };
    SDL_AudioCVT cvt;
    if (clip.sampleRate() <= 0 || SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), AUDIO_S16SYS,
                                                    kDeviceChannels, kRate) < 0) {
        warn(std::string("could not be converted: ").append(SDL_GetError()).c_str());
    } else if (mono.size() > static_cast<size_t>(INT_MAX / 2 / std::max(cvt.len_mult, 1))) {
        warn("is too long to play");
    } else {
        cvt.len = static_cast<int>(mono.size() * sizeof(int16_t));
        // SDL converts in place, in a buffer len_mult times the clip's size.
        std::vector<uint8_t> buffer(static_cast<size_t>(cvt.len) *
                                    static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(buffer.data(), mono.data(), static_cast<size_t>(cvt.len));
        cvt.buf = buffer.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            warn(std::string("could not be converted: ").append(SDL_GetError()).c_str());
        } else {
            auto converted =
                std::make_shared<std::vector<int16_t>>(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
            std::memcpy(converted->data(), buffer.data(), converted->size() * sizeof(int16_t));
            samples = std::move(converted);
        }
    }
    converted_[key] = samples;
    return samples;
}

void SdlAudio::Play(const SoundClip& clip) {
    if (device_ == 0 || clip.samples().empty())
        return;
    AudioMixer::Samples samples = Converted(clip);
    if (!samples)
        return;
    // Every voice busy: the newest sound takes the place of the oldest.
    SDL_LockAudioDevice(device_);
    mixer_.Play(std::move(samples));
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine
