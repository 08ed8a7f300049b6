#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The debug log. Off at start (the program's --log turns it on). On standard error a line is
// written without its rich-text tags (RichTextTags); a sink, set by tests, receives every line
// written while on with its exact text, tags included.
class Debug {
  public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Log(std::string_view line) { Write(Level::Info, line); }
    static void LogWarning(std::string_view line) { Write(Level::Warning, line); }
    static void LogError(std::string_view line) { Write(Level::Error, line); }

    static bool enabled() { return enabled_; }
    static void SetEnabled(bool on) { enabled_ = on; }
    // Replaces where lines go (standard error by default); an empty sink restores the default.
    static void SetSink(Sink sink);

  private:
    static void Write(Level level, std::string_view line);
    static inline bool enabled_ = false;
};

}  // namespace engine
