#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/Picture.h"

namespace engine {

// Decodes PNG and JPEG pictures (a player's photo, downloaded icons) and encodes PNG, with libpng
// (PngCodec) and libjpeg (JpegDecoder). Input is checked before it is decoded: at most 16 MB of
// data and 4096 x 4096 pixels, so a hostile file cannot make the program allocate without bound,
// and a PNG's chunks must all lie inside the data and end with its end chunk, so a file cut short
// is refused before libpng sees it.
class PictureCodec {
  public:
    static constexpr int kMaxSide = 4096;
    static constexpr size_t kMaxBytes = 16u << 20;

    // On failure returns false, writes a log line and sets *error (when given); *out is untouched.
    static bool Decode(const std::vector<uint8_t>& bytes, Picture* out, std::string* error);
    // A PNG file image of the picture; empty on failure.
    static std::vector<uint8_t> EncodePng(const Picture& picture);
    // The size a PNG or JPEG header declares, without decoding; false for anything else.
    static bool PeekSize(const std::vector<uint8_t>& bytes, int* width, int* height, bool* png);
};

}  // namespace engine
