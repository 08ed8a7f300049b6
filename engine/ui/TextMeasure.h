#pragma once
#include <functional>

#include "engine/ui/Text.h"

namespace engine {

// How tall a label's text is when wrapped to a width, for what must size itself to its text (a long
// page in a scroll view). Laying text out is the backend's: the one that draws labels installs the
// measure here, so the interface layer asks without knowing fonts. With none installed the height
// is not known.
class TextMeasure {
  public:
    // The height in canvas units of the text wrapped to width canvas units, as it would be drawn.
    using Measure = std::function<float(const Text& text, float width)>;

    static void Install(Measure measure);
    static void Uninstall();
    static bool installed();
    // Says that the same text may now measure differently (the screen is drawn at another scale);
    // the count of such changes, with the installs, tells a fitter to measure again.
    static void Changed();
    static unsigned version();
    // The text's height at that width; false (out untouched) when no measure is installed.
    static bool Height(const Text& text, float width, float* out);
};

}  // namespace engine
