#pragma once
#include <string>
#include <string_view>

namespace engine {

// The rich-text tags of labels (<color=...>, </color>, <b>, </b>) taken out of a text, for where it
// is shown as plain text: the log on standard error, a terminal or a file.
class RichTextTags {
  public:
    // The text without its tags. A tag is <b>, </b>, </color> or <color=VALUE> with VALUE a name,
    // a #hex value or either in quotes, in any case; anything else between < and > is kept.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
