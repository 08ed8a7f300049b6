#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The system clipboard's text. The window's backend installs the real one; without a window (and
// in tests) the clipboard lives in memory and keeps every text set, for tests to read.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Returns whether the text is now on the clipboard.
    virtual bool SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;

    static Clipboard& Current();
    // Installs a clipboard (null puts the one in memory back).
    static void Install(std::unique_ptr<Clipboard> clipboard);
};

// The clipboard without a window: a text in memory.
class MemoryClipboard : public Clipboard {
  public:
    std::vector<std::string> history;
    bool SetText(const std::string& text) override {
        history.push_back(text);
        return true;
    }
    std::string GetText() const override { return history.empty() ? std::string() : history.back(); }
};

}  // namespace engine
