/*
 * Every change to the slider ends in SetValueWithoutNotify, which stores a constrained number and
 * redraws the fill and handle from it. Presses and drags get there by turning the pointer position
 * into a fraction of the width, then into a value. The limits are public fields that may change at
 * any time, so reading the value constrains the stored number again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"

namespace engine {

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let a NaN through, so non-finite input becomes the lower limit first.
    if (!std::isfinite(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    float before = value();
    SetValueWithoutNotify(v);
    // Compares constrained values: asking for 5 on a 0..1 slider that already stands at 1 raises
    // nothing.
    if (value() != before)
        onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0;
    // Also works with the limits reversed: from 10 to 0, the value 7 gives (7 - 10) / (0 - 10) =
    // 0.3.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Slider::SetFromPointer(Vec2 canvasPos) {
    if (!IsInteractable())
        return;
    const Transform& t = transform();
    Vec2 local = t.InverseTransformPoint(canvasPos);
    float width = t.size().x;
    if (width <= 0)
        return;
    // local.x counts from the pivot, so the pivot's offset is added to count from the left edge.
    // With width 200, pivot 0.5 and local.x -50 the fraction is 50 / 200 = 0.25.
    SetNormalizedValue((local.x + t.pivot.x * width) / width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (fillRect) {
        Transform& f = fillRect->transform();
        f.anchorMin = {0, 0};
        f.anchorMax = {t, 1};
        f.pivot = {0, 0.5f};
        f.sizeDelta = {0, 0};
        f.localPosition = {};
    }
    if (handleRect) {
        Transform& h = handleRect->transform();
        h.anchorMin = {t, 0.5f};
        h.anchorMax = {t, 0.5f};
        h.localPosition = {};
    }
}

}  // namespace engine
