#pragma once
#include "engine/core/GameObject.h"

// The table's own menu, built over the table and the score board: the menu button at the top left,
// the dimming overlay, the menu that slides in from the left (sound, rules, quit), the rules page
// and the quit confirmation with its lost-boot warning (GameSettings). The score board gets a quit
// confirmation of its own for the back key (WindowManager), shown only while the board is up.
void BuildGameMenu(engine::GameObject* canvas);
