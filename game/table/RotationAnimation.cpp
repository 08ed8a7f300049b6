#include "game/table/RotationAnimation.h"

#include "engine/core/Time.h"

void RotationAnimation::Update() {
    // A positive turn about z is anticlockwise on the y-up canvas.
    float step = speed * engine::Time::deltaTime();
    if (ClockWise)
        ClockWise->transform().localEulerAngles.z -= step;
    if (AntiClockWise)
        AntiClockWise->transform().localEulerAngles.z += step;
}
