#include "engine/sdl/Utf8.h"

namespace engine {

char32_t Utf8::Next(std::string_view s, size_t* pos) {
    size_t i = *pos;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        *pos = i + 1;
        return b0;
    }
    if (extra < 0 || i + extra >= s.size()) {
        *pos = i + 1;
        return 0xFFFD;
    }
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            *pos = i + k;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // An overlong form, a surrogate or a value past U+10FFFF is no character: only its first byte
    // is taken, like any other bad byte.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        *pos = i + 1;
        return 0xFFFD;
    }
    *pos = i + extra + 1;
    return c;
}

bool Utf8::IsNeutral(char32_t c) {
    if (c < 0x80)
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return c == 0x00A0 || (c >= 0x2000 && c <= 0x206F) || c == 0x0964 || c == 0x0965;
}

}  // namespace engine
