#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <cstdio>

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

}  // namespace

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open() {
    if (open_)
        return true;
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "tonk: no sound (%s); playing silently\n", SDL_GetError());
        return false;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "tonk: no sound device (%s); playing silently\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

void SdlAudio::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [key, chunk] : chunks_)
            if (chunk)
                Mix_FreeChunk(chunk);
        chunks_.clear();
        Mix_CloseAudio();
        open_ = false;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

Mix_Chunk* SdlAudio::Chunk(const SoundClip& clip) {
    auto key = std::make_tuple(clip.name(), clip.sampleRate(), clip.samples().size());
    auto it = chunks_.find(key);
    if (it != chunks_.end())
        return it->second;
    std::vector<uint8_t> wav = clip.ToWav();
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())))
        chunk = Mix_LoadWAV_RW(rw, 1);  // copies and converts the samples; wav may go
    if (!chunk)
        Debug::LogWarning("Sound '" + clip.name() + "' could not be converted: " + Mix_GetError());
    chunks_[key] = chunk;
    return chunk;
}

void SdlAudio::Play(const SoundClip& clip) {
    if (!open_ || clip.samples().empty())
        return;
    if (Mix_Chunk* chunk = Chunk(clip)) {
        Mix_VolumeChunk(chunk, MIX_MAX_VOLUME);
        // Every channel busy: the newest sound takes the place of the oldest.
        if (Mix_PlayChannel(-1, chunk, 0) < 0) {
            int oldest = Mix_GroupOldest(-1);
            if (oldest >= 0)
                Mix_PlayChannel(oldest, chunk, 0);
        }
    }
}

}  // namespace engine
