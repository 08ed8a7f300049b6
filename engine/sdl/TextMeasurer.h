#pragma once
#include <functional>

#include "engine/sdl/FontSystem.h"
#include "engine/ui/Text.h"

namespace engine {

// Measures labels for the interface layer (TextMeasure) with the fonts and the layout that draw
// them, at the scale the screen was last drawn at, so a rect sized to its text wraps as drawn.
class TextMeasurer {
  public:
    // Installs the measure over the fonts that fonts() gives; it is asked at the first measure, so a
    // run that never measures text never looks for fonts.
    static void Install(std::function<FontSystem&()> fonts);
    static void Uninstall();
    // Pixels a canvas unit of the frame being drawn (1 until a frame is drawn).
    static void SetScale(float pixelsPerUnit);
    // The height in canvas units of the text wrapped to width canvas units.
    static float Measure(const Text& text, float width);
};

}  // namespace engine
