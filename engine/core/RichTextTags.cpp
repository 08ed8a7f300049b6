/*
 * Copies a text in one pass from left to right, leaving out the tags it recognizes. Strip finds
 * each candidate between < and the next >, and IsTag decides whether it is dropped.
 */
#include "engine/core/RichTextTags.h"

#include <cctype>

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsColourValue(std::string_view value) {
    // Quotes come off before the #, so "#ff0000" in quotes is tested as ff0000. The size check
    // keeps a lone quote from matching itself as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#')
        value.remove_prefix(1);
    if (value.empty())
        return false;
    for (char c : value)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool IsTag(std::string_view inside) {
    if (EqualsIgnoreCase(inside, "b") || EqualsIgnoreCase(inside, "/b") || EqualsIgnoreCase(inside, "/color"))
        return true;
    return inside.size() > 6 && EqualsIgnoreCase(inside.substr(0, 6), "color=") &&
           IsColourValue(inside.substr(6));
}

}  // namespace

std::string RichTextTags::Strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // After a < that opens no tag, only that character is copied, so a later tag is still
        // found: "a < b <b>x" becomes "a < b x".
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace engine
