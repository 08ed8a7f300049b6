#pragma once
#include "engine/media/Picture.h"

namespace art {

// Paints the card tables ("table"): an oval of felt in a padded rim, at any aspect, with a soft
// shadow around it on a transparent ground.
//   0 green felt with a walnut rim, 1 blue felt with a dark wood rim, 2 red felt with a light oak
//   rim, 3 charcoal felt with a black leather rim and gold line.
class TablePainter {
  public:
    static constexpr int kCount = 4;
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
