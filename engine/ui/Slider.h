#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A value between minValue and maxValue picked by pressing or dragging along the slider's rect, left
// (minimum) to right (maximum). With wholeNumbers the value is rounded. The optional fill object is
// stretched from the left edge to the value and the optional handle object is anchored at it.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    UiEvent<float> onValueChanged;

    // The value, clamped to the present range (and rounded with wholeNumbers).
    float value() const { return Constrain(value_); }
    // Sets the value (clamped, rounded); raises onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

  protected:
    void OnEnable() override;
    void Start() override { UpdateVisuals(); }

  private:
    float Constrain(float v) const;
    void SetFromPointer(Vec2 canvasPos);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
