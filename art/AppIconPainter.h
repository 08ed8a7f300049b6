#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the program's icon, as a desktop shows it in its menus and task bar: a rounded tile of
// green felt with two fanned cards, the ace of spades over a heart, and a gold rim. Square, any size.
class AppIconPainter {
  public:
    static engine::Picture Paint(int pixelSize);
};

}  // namespace art
