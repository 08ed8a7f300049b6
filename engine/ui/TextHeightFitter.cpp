/*
 * Sizes a label's rect to its wrapped text, measuring again only when an input of the last
 * successful measure differs. Padding and minHeight are applied on each call that gets past the
 * guards, so changing them takes effect without a new measure.
 */
#include "engine/ui/TextHeightFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

void TextHeightFitter::Fit() {
    auto* text = GetComponent<Text>();
    if (!text || !TextMeasure::installed())
        return;
    Transform& t = transform();
    const float width = t.size().x;
    const bool same = measured_ && text_ == text->text && font_ == text->font &&
                      fontSize_ == text->fontSize && bold_ == text->bold &&
                      lineSpacing_ == text->lineSpacing && width_ == width &&
                      version_ == TextMeasure::version();
    if (!same) {
        float height = 0;
        // The stored inputs stay untouched on failure, so the next call measures again.
        if (!TextMeasure::Height(*text, width, &height) || !std::isfinite(height))
            return;
        text_ = text->text;
        font_ = text->font;
        fontSize_ = text->fontSize;
        bold_ = text->bold;
        lineSpacing_ = text->lineSpacing;
        width_ = width;
        version_ = TextMeasure::version();
        height_ = height;
        measured_ = true;
    }
    // A height of 40.2 with padding 4 becomes 45.
    const float want = std::max(std::ceil(height_ + padding), minHeight);
    if (t.size().y != want)
        t.SetSize({t.size().x, want});
}

}  // namespace engine
