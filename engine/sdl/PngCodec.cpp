#include "engine/sdl/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// What a read or a write works with. libpng reports a fatal error by calling OnError, which keeps
// the message and jumps back into the function that set the jump; the buffers live in the caller,
// so no C++ object is skipped by the jump.
struct Session {
    char message[160] = {};
    const uint8_t* data = nullptr;  // reading: the file image
    size_t size = 0, at = 0;
    std::vector<uint8_t>* written = nullptr;  // writing: where the file image goes
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* session = static_cast<Session*>(png_get_error_ptr(png));
    std::snprintf(session->message, sizeof session->message, "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

// Warnings (an ancillary chunk with a bad check sum, extra data after the picture) leave a
// readable picture; they are not printed.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep into, size_t length) {
    auto* session = static_cast<Session*>(png_get_io_ptr(png));
    if (length > session->size - session->at)
        png_error(png, "the data ends early");
    std::memcpy(into, session->data + session->at, length);
    session->at += length;
}

void WriteBytes(png_structp png, png_bytep from, size_t length) {
    auto* session = static_cast<Session*>(png_get_io_ptr(png));
    try {
        session->written->insert(session->written->end(), from, from + length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

void Flush(png_structp) {}

// Reads the header and sets the transformations to 8-bit RGBA; 0, or 1 after an error.
int ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height, size_t* rowBytes) {
    if (setjmp(png_jmpbuf(png)))
        return 1;
    png_read_info(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency entries to alpha
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    *rowBytes = png_get_rowbytes(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4)
        png_error(png, "unexpected picture layout");
    return 0;
}

// Reads the pixels into the rows; 0, or 1 after an error. The chunks after the picture are not
// read: what they hold is not needed.
int ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return 1;
    png_read_image(png, rows);
    return 0;
}

int WriteImage(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return 1;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return 0;
}

}  // namespace

bool PngCodec::Decode(const std::vector<uint8_t>& bytes, Picture* out, std::string* error) {
    Session session;
    session.data = bytes.data();
    session.size = bytes.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    auto fail = [&](const char* why) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (error)
            *error = std::string("damaged picture (").append(why).append(")");
        return false;
    };
    if (!png || !info)
        return fail("out of memory");
    png_set_read_fn(png, &session, ReadBytes);
    png_uint_32 width = 0, height = 0;
    size_t rowBytes = 0;
    if (ReadHeader(png, info, &width, &height, &rowBytes) != 0)
        return fail(session.message);
    if (rowBytes != size_t{width} * 4)
        return fail("unexpected picture layout");
    std::vector<uint8_t> rgba(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = rgba.data() + rowBytes * y;
    if (ReadRows(png, rows.data()) != 0)
        return fail(session.message);
    png_destroy_read_struct(&png, &info, nullptr);

    Picture picture(static_cast<int>(width), static_cast<int>(height));
    std::vector<uint32_t>& pixels = picture.pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        pixels[i] = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    *out = std::move(picture);
    return true;
}

std::vector<uint8_t> PngCodec::Encode(const Picture& picture) {
    std::vector<uint8_t> written;
    if (picture.empty())
        return written;
    const auto width = static_cast<png_uint_32>(picture.width());
    const auto height = static_cast<png_uint_32>(picture.height());
    const size_t rowBytes = size_t{width} * 4;
    std::vector<uint8_t> rgba(rowBytes * height);
    const std::vector<uint32_t>& pixels = picture.pixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = pixels[i];
        rgba[i * 4] = static_cast<uint8_t>(p >> 24);
        rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 16);
        rgba[i * 4 + 2] = static_cast<uint8_t>(p >> 8);
        rgba[i * 4 + 3] = static_cast<uint8_t>(p);
    }
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = rgba.data() + rowBytes * y;

    Session session;
    session.written = &written;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok) {
        png_set_write_fn(png, &session, WriteBytes, Flush);
        ok = WriteImage(png, info, width, height, rows.data()) == 0;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok)
        written.clear();
    return written;
}

}  // namespace engine
