#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Keeps decorative objects spinning: one clockwise, one anticlockwise, at speed degrees per second.
class RotationAnimation : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ClockWise;
    engine::Ref<engine::GameObject> AntiClockWise;
    float speed = 50;

  protected:
    void Update() override;
};
