/*
 * Turns bytes into %XX and back, working on single bytes with no knowledge of characters or of the
 * address around them. Both encoders share AppendEncoded; EncodePath calls it for each piece
 * between slashes.
 */
#include "engine/net/PercentEncoding.h"

namespace engine {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendEncoded(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        // Unsigned, so a byte above 127 cannot give a negative index into kHex: byte 0xC3 becomes
        // %C3, from 12 and 3.
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
}

}  // namespace

std::string PercentEncoding::Encode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEncoded(text, out);
    return out;
}

std::string PercentEncoding::EncodePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        // Empty pieces add nothing, so "a//b" keeps both slashes.
        AppendEncoded(path.substr(start, slash == std::string_view::npos ? slash : slash - start), out);
        if (slash == std::string_view::npos)
            return out;
        out.push_back('/');
        start = slash + 1;
    }
}

std::string PercentEncoding::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%4" at the end is copied as it is.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            // Decoded bytes are not read again, so "%2541" gives "%41", not "A".
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace engine
