#pragma once
#include <string>
#include <string_view>

namespace engine {

// Small UTF-8 helpers for text layout.
class Utf8 {
  public:
    // Decodes the character at *pos and moves *pos past it; a bad byte reads as U+FFFD.
    static char32_t Next(std::string_view s, size_t* pos);
    // Spaces, digits, punctuation and joiners: characters that belong to no one script.
    static bool IsNeutral(char32_t c);
    static bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000; }
};

}  // namespace engine
