#include "engine/media/SoundClip.h"

#include <cstring>

namespace engine {

std::vector<uint8_t> SoundClip::ToWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    std::vector<uint8_t> out(44 + dataBytes);
    size_t at = 0;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&](const char* t) {
        std::memcpy(out.data() + at, t, 4);
        at += 4;
    };
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate_));
    u32(static_cast<uint32_t>(sampleRate_) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples_)
        u16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
