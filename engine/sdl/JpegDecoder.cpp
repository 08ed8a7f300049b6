#include "engine/sdl/JpegDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

// libjpeg's headers need the standard types above, and jerror.h needs jpeglib.h before it.
#include <jpeglib.h>

#include <jerror.h>

namespace engine {

namespace {

struct ErrorState {
    jpeg_error_mgr manager;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    bool cutShort = false;
    char message[JMSG_LENGTH_MAX] = {};
};

// A fatal error: remember its text and leave the decode.
[[noreturn]] void OnError(j_common_ptr info) {
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

// Level -1 is a warning; the ones that say the data ended early mark the file damaged.
void OnMessage(j_common_ptr info, int level) {
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    if (level >= 0 || state->cutShort)
        return;
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
        state->cutShort = true;
        (*info->err->format_message)(info, state->message);
    }
}

// The decode itself, kept free of C++ objects with destructors: a fatal error jumps out of it.
// Fills rgb (already the picture's size, 3 bytes a pixel) and returns 0, or 1 after an error.
int DecodeInto(jpeg_decompress_struct* info, ErrorState* state, const std::vector<uint8_t>& bytes,
               unsigned char* rgb, size_t rgbSize, int* width, int* height) {
    if (setjmp(state->jump))
        return 1;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    *width = static_cast<int>(info->output_width);
    *height = static_cast<int>(info->output_height);
    const size_t stride = static_cast<size_t>(info->output_width) * 3;
    if (info->output_components != 3 || stride * info->output_height > rgbSize) {
        std::snprintf(state->message, sizeof state->message, "unexpected picture layout");
        return 1;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = rgb + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return 0;
}

// The width and height of the frame header, read without decoding.
bool HeaderSize(const std::vector<uint8_t>& bytes, int* width, int* height) {
    jpeg_decompress_struct info{};
    ErrorState state;
    info.err = jpeg_std_error(&state.manager);
    state.manager.error_exit = OnError;
    state.manager.emit_message = OnMessage;
    if (setjmp(state.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    *width = static_cast<int>(info.image_width);
    *height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool JpegDecoder::Decode(const std::vector<uint8_t>& bytes, Picture* out, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    int width = 0, height = 0;
    if (!HeaderSize(bytes, &width, &height) || width <= 0 || height <= 0)
        return fail("damaged picture (no readable JPEG header)");
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    jpeg_decompress_struct info{};
    ErrorState state;
    info.err = jpeg_std_error(&state.manager);
    state.manager.error_exit = OnError;
    state.manager.emit_message = OnMessage;
    int outW = 0, outH = 0;
    const int failed = DecodeInto(&info, &state, bytes, rgb.data(), rgb.size(), &outW, &outH);
    jpeg_destroy_decompress(&info);
    if (failed)
        return fail(std::string("damaged picture (").append(state.message).append(")"));
    if (state.cutShort)
        return fail(std::string("damaged picture (").append(state.message).append(")"));
    if (outW != width || outH != height)
        return fail("picture size does not match its header");
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            picture.set(x, y,
                        (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | 0xffu);
        }
    *out = std::move(picture);
    return true;
}

}  // namespace engine
