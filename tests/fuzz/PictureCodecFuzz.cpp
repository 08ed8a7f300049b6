// The picture codec on any bytes: the size peek and the decode must return (quickly: the run's
// time-out turns a hang into a failure) and a decoded picture must have the size its header gave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/sdl/PictureCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    int w = 0, h = 0;
    bool png = false;
    const bool peeked = engine::PictureCodec::PeekSize(bytes, &w, &h, &png);
    engine::Picture picture;
    if (engine::PictureCodec::Decode(bytes, &picture, nullptr)) {
        if (!peeked || picture.width() != w || picture.height() != h)
            std::abort();
    }
    return 0;
}
