/*
 * Holds one process-wide measuring function and a counter that rises whenever it is installed,
 * removed or reported as changed, so a stored height can be recognised as stale.
 */
#include "engine/ui/TextMeasure.h"

#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, whatever the start-up order.
TextMeasure::Measure& Slot() {
    static TextMeasure::Measure measure;
    return measure;
}

unsigned& Version() {
    static unsigned version = 0;
    return version;
}

}  // namespace

void TextMeasure::Install(Measure measure) {
    Slot() = std::move(measure);
    ++Version();
}

void TextMeasure::Uninstall() {
    Slot() = {};
    ++Version();
}

void TextMeasure::Changed() {
    ++Version();
}

unsigned TextMeasure::version() {
    return Version();
}

bool TextMeasure::installed() {
    return static_cast<bool>(Slot());
}

bool TextMeasure::Height(const Text& text, float width, float* out) {
    if (!Slot())
        return false;
    *out = Slot()(text, width);
    return true;
}

}  // namespace engine
