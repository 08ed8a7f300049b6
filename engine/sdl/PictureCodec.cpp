#include "engine/sdl/PictureCodec.h"

#include <cstring>

#include "engine/core/Debug.h"
#include "engine/sdl/JpegDecoder.h"
#include "engine/sdl/PngCodec.h"

namespace engine {

namespace {

bool Fail(const std::string& why, std::string* error) {
    Debug::Log("Picture not decoded: " + why);
    if (error)
        *error = why;
    return false;
}

uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Walks a PNG's chunk list from behind the signature to its end chunk: every chunk must lie inside
// the data and the list must end with IEND before the decoder sees it, so a file cut short or with
// a chunk that claims more bytes than there are is refused at once, with what is wrong. Returns an
// empty string or what is wrong.
std::string PngChunkProblem(const std::vector<uint8_t>& b) {
    size_t at = 8;
    while (true) {
        if (b.size() - at < 8)
            return "the data ends before its end chunk";
        uint32_t length = Big32(&b[at]);
        std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
        for (char c : type)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return "a chunk of no valid type at byte " + std::to_string(at);
        // Each chunk is its length, type, data and check sum.
        if (length > 0x7fffffffu || b.size() - at - 8 < size_t{length} + 4)
            return "chunk " + type + " runs past the end of the data";
        at += size_t{length} + 12;
        if (type == "IEND")
            return "";
    }
}

}  // namespace

bool PictureCodec::PeekSize(const std::vector<uint8_t>& b, int* width, int* height, bool* png) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        uint32_t w = Big32(&b[16]), h = Big32(&b[20]);
        if (w > 0x7fffffff || h > 0x7fffffff)
            return false;
        *width = static_cast<int>(w);
        *height = static_cast<int>(h);
        *png = true;
        return true;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Walk the markers to the first start-of-frame, which holds the size.
        size_t i = 2;
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF)
                return false;
            uint8_t marker = b[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            size_t length = (size_t{b[i + 2]} << 8) | b[i + 3];
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                if (i + 9 > b.size())
                    return false;
                *height = (b[i + 5] << 8) | b[i + 6];
                *width = (b[i + 7] << 8) | b[i + 8];
                *png = false;
                return true;
            }
            if (length < 2)
                return false;
            i += 2 + length;
        }
    }
    return false;
}

bool PictureCodec::Decode(const std::vector<uint8_t>& bytes, Picture* out, std::string* error) {
    if (bytes.empty())
        return Fail("no data", error);
    if (bytes.size() > kMaxBytes)
        return Fail("file larger than 16 MB", error);
    int w = 0, h = 0;
    bool png = false;
    if (!PeekSize(bytes, &w, &h, &png))
        return Fail("not a PNG or JPEG picture", error);
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return Fail("picture of " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels is outside 1 to 4096 on a side",
                    error);
    if (png) {
        std::string problem = PngChunkProblem(bytes);
        if (!problem.empty())
            return Fail("damaged picture (" + problem + ")", error);
    }
    // A JPEG goes to libjpeg itself, which says when the data was cut short.
    std::string why;
    if (!png) {
        if (!JpegDecoder::Decode(bytes, out, &why))
            return Fail(why, error);
        return true;
    }
    Picture picture;
    if (!PngCodec::Decode(bytes, &picture, &why))
        return Fail(why, error);
    if (picture.width() != w || picture.height() != h)
        return Fail("picture size does not match its header", error);
    *out = std::move(picture);
    return true;
}

std::vector<uint8_t> PictureCodec::EncodePng(const Picture& picture) {
    return PngCodec::Encode(picture);
}

}  // namespace engine
