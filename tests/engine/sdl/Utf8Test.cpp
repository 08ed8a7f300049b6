/*
 * Decodes each byte string of a table to its end and compares the code points with the expected
 * ones. Well-formed rows run from one to four bytes a character; malformed rows expect one U+FFFD
 * for each bad byte.
 */
#include "engine/sdl/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character of s, as Next reads them one after the other.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    size_t pos = 0;
    // Ends only because Next moves pos forward on every call, bad bytes included.
    while (pos < s.size())
        out.push_back(engine::Utf8::Next(s, &pos));
    return out;
}

TEST(Utf8Test, ReadsCharactersAndTakesEachBadByteAsAReplacement) {
    // One replacement per byte, not per sequence: E0 A4 at the end gives two.
    const char32_t bad = 0xFFFD;
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> chars;
    } cases[] = {
        {"ASCII", "ab", {'a', 'b'}},
        {"Devanagari", "\xE0\xA4\xA8", {0x0928}},
        {"emoji", "\xF0\x9F\x98\x80", {0x1F600}},
        {"last character", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"a lone continuation byte", "\x80z", {bad, 'z'}},
        {"cut short at the end", "a\xE0\xA4", {'a', bad, bad}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"lead byte F6", "\xF6\xA0\xA0\xA0", {bad, bad, bad, bad}},
        {"overlong slash", "\xC0\xAF", {bad, bad}},
        {"overlong three bytes", "\xE0\x80\xAF", {bad, bad, bad}},
        {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.chars) << c.what;
}

}  // namespace
