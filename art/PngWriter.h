#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/Picture.h"

namespace art {

// Writes a Picture as a PNG (RGBA, 8 bit) without any library: the image data goes into stored
// (uncompressed) deflate blocks, with the CRC and Adler checksums the format needs. Meant for
// contact sheets and tools, where file size does not matter.
class PngWriter {
  public:
    static std::vector<uint8_t> Encode(const engine::Picture& picture);
    // Writes the file; false (and nothing thrown) when the picture is empty or the file cannot be written.
    static bool Write(const engine::Picture& picture, const std::string& path);
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size);
};

}  // namespace art
