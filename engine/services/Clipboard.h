#pragma once
#include <memory>
#include <string>

namespace engine {

// The system clipboard's text. The composition root installs one: the window's clipboard, or
// MemoryClipboard without a window. With none installed, nothing is kept and no text is read.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Returns whether the text is now on the clipboard.
    virtual bool SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;

    static Clipboard& Current();
    // Installs a clipboard (null takes it away).
    static void Install(std::unique_ptr<Clipboard> clipboard);
};

}  // namespace engine
