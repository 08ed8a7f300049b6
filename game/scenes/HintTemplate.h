#pragma once
#include "engine/core/GameObject.h"

// The table's hint: its button at the left edge of the table and the plate of its one-line reason
// over the middle of the table (HintAdvisor). Built under the score board, which covers it.
void BuildHint(engine::GameObject* canvas);
