/*
 * Turns encoded bytes into pictures, pictures into PNG bytes, and pictures into other sizes. The
 * codecs come from outside: one decoder and one encoder are held for the whole process, and until
 * they are set, decoding fails and encoding gives nothing. Load checks and reads the file, then
 * hands its bytes to Decode, which calls the decoder. ScaleToFit only works out a size and leaves
 * the pixels to Resize.
 */
#include "engine/media/PictureLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Built at the first call, so setting a decoder during static initialization works too. No lock
// guards it: set it before other threads decode.
PictureLoader::Decoder& CurrentDecoder() {
    static PictureLoader::Decoder decoder;
    return decoder;
}

bool Fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

// Straight-alpha channels summed with alpha weights, so transparent pixels do not darken edges.
struct Accumulator {
    double r = 0, g = 0, b = 0, a = 0, weight = 0;
    void Add(uint32_t p, double w) {
        double alpha = (p & 0xff) / 255.0;
        r += ((p >> 24) & 0xff) * alpha * w;
        g += ((p >> 16) & 0xff) * alpha * w;
        b += ((p >> 8) & 0xff) * alpha * w;
        a += alpha * w;
        weight += w;
    }
    uint32_t Pixel() const {
        if (weight <= 0 || a <= 0)
            return 0;
        auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
        // Colour is divided by the summed alpha, alpha by the summed weight. Opaque red 0xff0000ff
        // and clear 0x00000000 at weight 1 each give r 255, a 1, weight 2: red stays 255, alpha is
        // 127.5, rounded to 128.
        return (channel(r / a) << 24) | (channel(g / a) << 16) | (channel(b / a) << 8) |
               channel(a / weight * 255.0);
    }
};

}  // namespace

void PictureLoader::SetDecoder(Decoder decoder) {
    CurrentDecoder() = std::move(decoder);
}

bool PictureLoader::hasDecoder() {
    return static_cast<bool>(CurrentDecoder());
}

namespace {

PictureLoader::Encoder& CurrentEncoder() {
    static PictureLoader::Encoder encoder;
    return encoder;
}

}  // namespace

void PictureLoader::SetEncoder(Encoder encoder) {
    CurrentEncoder() = std::move(encoder);
}

std::vector<uint8_t> PictureLoader::EncodePng(const Picture& picture) {
    if (!CurrentEncoder() || picture.empty())
        return {};
    return CurrentEncoder()(picture);
}

// Sorts by searching the message text, so rewording a message in Load, Decode or a decoder can
// change the answer.
PictureLoader::Refusal PictureLoader::RefusalOf(const std::string& error) {
    // The texts are this loader's and the decoders' own.
    if (error.find("larger than 16 MB") != std::string::npos ||
        error.find("outside 1 to 4096") != std::string::npos)
        return Refusal::TooLarge;
    if (error.find("damaged") != std::string::npos)
        return Refusal::Damaged;
    return Refusal::NotAPicture;
}

bool PictureLoader::Load(const std::filesystem::path& path, Picture* out, std::string* error) {
    if (path.empty())
        return Fail(error, "no file was chosen");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return Fail(error, "no file at " + path.string());
    if (!std::filesystem::is_regular_file(path, ec))
        return Fail(error, path.string() + " is not a file");
    uintmax_t size = std::filesystem::file_size(path, ec);
    // Must come before the size checks: on failure file_size gives the largest uintmax_t, which
    // would be reported as an oversized file.
    if (ec)
        return Fail(error, "cannot read " + path.string() + ": " + ec.message());
    if (size == 0)
        return Fail(error, path.string() + " is empty");
    if (size > kMaxFileBytes)
        return Fail(error, path.string() + " is larger than 16 MB");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail(error, "cannot open " + path.string());
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank since it was measured gives fewer bytes; if none were read, Decode
    // refuses the empty buffer.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return Decode(bytes, out, error);
}

bool PictureLoader::Decode(const std::vector<uint8_t>& bytes, Picture* out, std::string* error) {
    if (bytes.empty())
        return Fail(error, "the file is empty");
    if (bytes.size() > kMaxFileBytes)
        return Fail(error, "the file is larger than 16 MB");
    if (!CurrentDecoder())
        return Fail(error, "no picture decoder is installed");
    Picture picture;
    std::string why;
    // Success with an empty picture counts as a refusal too. *out is written only past this point,
    // so a failure leaves it untouched.
    if (!CurrentDecoder()(bytes, &picture, &why) || picture.empty())
        return Fail(error, why.empty() ? "not a picture" : why);
    *out = std::move(picture);
    return true;
}

Picture PictureLoader::ScaleToFit(const Picture& picture, int maxSide) {
    int longer = std::max(picture.width(), picture.height());
    if (picture.empty() || maxSide <= 0 || longer <= maxSide)
        return picture;
    // 4000 x 3000 with maxSide 1000 gives scale 0.25 and 1000 x 750; a 4000 x 1 line would round
    // to height 0, hence the floor of 1.
    double scale = static_cast<double>(maxSide) / longer;
    int w = std::max(1, static_cast<int>(std::lround(picture.width() * scale)));
    int h = std::max(1, static_cast<int>(std::lround(picture.height() * scale)));
    return Resize(picture, std::min(w, maxSide), std::min(h, maxSide));
}

Picture PictureLoader::Resize(const Picture& picture, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0)
        return {};
    Picture out(width, height);
    const double sx = static_cast<double>(picture.width()) / width;
    const double sy = static_cast<double>(picture.height()) / height;
    for (int y = 0; y < height; ++y) {
        // The source rows this pixel covers: a box filter when shrinking, the nearest row when growing.
        double y0 = y * sy, y1 = std::max(y0 + 1e-9, (y + 1) * sy);
        int ya = static_cast<int>(y0),
            yb = std::min(picture.height() - 1, static_cast<int>(std::ceil(y1)) - 1);
        for (int x = 0; x < width; ++x) {
            double x0 = x * sx, x1 = std::max(x0 + 1e-9, (x + 1) * sx);
            // Shrinking 5 columns to 2 makes sx 2.5: the first pixel covers columns 0, 1 and 2
            // with weights 1, 1 and 0.5, and the second takes the other half of column 2.
            int xa = static_cast<int>(x0),
                xb = std::min(picture.width() - 1, static_cast<int>(std::ceil(x1)) - 1);
            Accumulator acc;
            for (int v = ya; v <= std::max(ya, yb); ++v) {
                double wy = std::min<double>(v + 1, y1) - std::max<double>(v, y0);
                for (int u = xa; u <= std::max(xa, xb); ++u) {
                    double wx = std::min<double>(u + 1, x1) - std::max<double>(u, x0);
                    // The floors keep a weight above zero when rounding leaves no overlap, so the
                    // sum can be divided by.
                    acc.Add(picture.at(u, v), std::max(wx, 1e-6) * std::max(wy, 1e-6));
                }
            }
            out.set(x, y, acc.Pixel());
        }
    }
    return out;
}

}  // namespace engine
