#include "engine/core/Debug.h"

#include <cstdio>

#include "engine/core/RichTextTags.h"

namespace engine {
namespace {

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

}  // namespace

void Debug::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void Debug::Write(Level level, std::string_view line) {
    if (!enabled_)
        return;
    std::string text(line);
    if (CurrentSink()) {
        CurrentSink()(level, text);
        return;
    }
    // Standard error is a terminal or a file, where the tags would show as they are written.
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, RichTextTags::Strip(text).c_str());
}

}  // namespace engine
