#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/media/Picture.h"

namespace engine {

// Loads picture files (a player's photo, a picked file's preview) through the picture decoder the
// backend installs (the SDL backend and the headless one install their PNG and JPEG codec), encodes
// PNG files through the backend's compressing encoder, and scales pictures down. Nothing here
// throws: every failure gives false (or nothing) and a reason a person can read.
class PictureLoader {
  public:
    // Decodes a PNG or JPEG file image; false with *error on anything it refuses.
    using Decoder = std::function<bool(const std::vector<uint8_t>& bytes, Picture* out, std::string* error)>;
    // A compressed PNG file image of the picture; empty on failure.
    using Encoder = std::function<std::vector<uint8_t>(const Picture& picture)>;
    // Files larger than this are refused before they are read.
    static constexpr uintmax_t kMaxFileBytes = 16u << 20;

    // Why a file was refused, for the player: what Load and Decode give as *error, sorted.
    enum class Refusal { NotAPicture, TooLarge, Damaged };
    static Refusal RefusalOf(const std::string& error);

    static void SetDecoder(Decoder decoder);
    static bool hasDecoder();
    static void SetEncoder(Encoder encoder);
    // The picture as a PNG file image; empty when there is no encoder or it fails.
    static std::vector<uint8_t> EncodePng(const Picture& picture);

    // Reads and decodes the file at path. False with *error (when given) when there is no path, no
    // such file, an empty or oversized file, no decoder, or data the decoder refuses.
    static bool Load(const std::filesystem::path& path, Picture* out, std::string* error);
    // Decodes bytes already in memory, with the same checks.
    static bool Decode(const std::vector<uint8_t>& bytes, Picture* out, std::string* error);

    // The picture scaled so that its longer side is at most maxSide pixels, keeping its proportions
    // (averaging the pixels each new one covers); a picture that fits is returned as it is.
    static Picture ScaleToFit(const Picture& picture, int maxSide);
    // The picture resampled to exactly width x height pixels.
    static Picture Resize(const Picture& picture, int width, int height);
};

}  // namespace engine
