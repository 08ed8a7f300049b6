#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/Picture.h"

namespace engine {

// Decodes JPEG file images with libjpeg itself rather than through SDL_image, because a file that
// ends early (a download or copy cut short) is only a warning to libjpeg, which fills the missing
// part with grey: here the warnings for a premature end of the data, or of a data segment, make
// the file damaged and it is refused.
class JpegDecoder {
  public:
    // False with *error (when given) for anything libjpeg refuses or warns of as cut short.
    static bool Decode(const std::vector<uint8_t>& bytes, Picture* out, std::string* error);
};

}  // namespace engine
