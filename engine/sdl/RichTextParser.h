#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Color.h"

namespace engine {

// One stretch of text with a single style, as the rich-text markup leaves it.
struct RichSpan {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const RichSpan&) const = default;
};

// Splits a label's text into styled spans. Understood tags: <color=NAME>, <color=#rrggbb>,
// <color=#rrggbbaa> (value optionally in quotes) closed by </color>, and <b>...</b>; they nest.
// A tag's colour replaces the base colour's channels, its alpha is multiplied by the base alpha
// (so fading a label fades its coloured words). Anything that is not a well-formed known tag is
// kept as text, and an unclosed tag simply runs to the end.
class RichTextParser {
  public:
    static std::vector<RichSpan> Parse(std::string_view text, Color base, bool bold, bool richText = true);
    // A colour name or #rrggbb / #rrggbbaa value; nothing for an unknown one.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
