// The rich-text parser on any text: no crash, and markup only ever removes characters, so the
// spans together are never longer than the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/sdl/RichTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool rich : {true, false}) {
        size_t total = 0;
        for (const engine::RichSpan& span : engine::RichTextParser::Parse(text, engine::Color{}, false, rich))
            total += span.text.size();
        if (total > text.size() || (!rich && total != text.size()))
            std::abort();
    }
    engine::RichTextParser::ParseColor(text);
    return 0;
}
