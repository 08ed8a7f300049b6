#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/Picture.h"

namespace engine {

// Reads and writes PNG file images with libpng. Any PNG becomes 8-bit RGBA: palettes, grey and
// transparency entries are expanded, 16-bit samples keep their high byte and interlaced pictures
// are put together; no gamma is applied, so the pixels are the ones stored. Pictures are written as
// 8-bit RGBA with libpng's default filters and compression. The caller checks sizes and chunk
// bounds first (PictureCodec); libpng's own errors come back as a message, never a jump or a
// line on standard error.
class PngCodec {
  public:
    // False with *error (when given) for anything libpng refuses; *out is then untouched.
    static bool Decode(const std::vector<uint8_t>& bytes, Picture* out, std::string* error);
    // The PNG file image of the picture; empty when it is empty or cannot be written.
    static std::vector<uint8_t> Encode(const Picture& picture);
};

}  // namespace engine
