#pragma once
#include "engine/core/GameObject.h"

// The statistics page of the profile panel (a StatisticsSheet), hidden, as large as the panel and
// over it, with its own close button; and the panel's button that opens it, at pos.
engine::GameObject* BuildStatisticsSheet(engine::GameObject* panel, engine::Vec3 buttonPos);
