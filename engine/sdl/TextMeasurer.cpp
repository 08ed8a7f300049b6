/*
 * Finds how tall a label is at a given width by laying it out in pixels and dividing the height
 * back into canvas units. One shared state holds the font source, the layout built from it when
 * first needed, and the scale.
 */
#include "engine/sdl/TextMeasurer.h"

#include <cmath>
#include <memory>

#include "engine/sdl/TextLayout.h"
#include "engine/ui/TextMeasure.h"

namespace engine {
namespace {

struct State {
    std::function<FontSystem&()> fonts;
    std::unique_ptr<TextLayout> layout;
    float scale = 1;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void TextMeasurer::Install(std::function<FontSystem&()> fonts) {
    State& s = Current();
    // The layout keeps a reference to the earlier fonts, so it is dropped here and the next
    // measure builds another.
    s.layout.reset();
    s.fonts = std::move(fonts);
    TextMeasure::Install(&TextMeasurer::Measure);
}

void TextMeasurer::Uninstall() {
    TextMeasure::Uninstall();
    State& s = Current();
    s.layout.reset();
    s.fonts = {};
    s.scale = 1;
}

void TextMeasurer::SetScale(float pixelsPerUnit) {
    State& s = Current();
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || pixelsPerUnit == s.scale)
        return;
    s.scale = pixelsPerUnit;
    TextMeasure::Changed();
}

float TextMeasurer::Measure(const Text& text, float width) {
    State& s = Current();
    if (!s.fonts || text.text.empty() || !(width > 0))
        return 0;
    if (!s.layout)
        s.layout = std::make_unique<TextLayout>(s.fonts());
    TextStyle style = TextLayout::StyleOf(text, s.scale);
    // Measured at its size, however tall: a fitted label is never shrunk to a box.
    style.bestFit = false;
    style.inkMargin = 0;
    // At scale 1.5, a width of 200 units wraps at 300 pixels, and a block 90 pixels tall comes
    // back as 60 units.
    const TextBlock& block = s.layout->Layout(text.text, style, width * s.scale, 1e6f);
    return block.height / s.scale;
}

}  // namespace engine
