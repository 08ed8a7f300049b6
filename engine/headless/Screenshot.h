#pragma once
#include <string>

#include "engine/media/Picture.h"

namespace engine {

// Renders the current scene in software, with no window and no display server, through the same
// drawing code as the window, and writes it to a PNG file.
class Screenshot {
  public:
    // Draws the scene at width x height pixels (the canvas letterboxed in it) into *out.
    static bool Render(Picture* out, int width, int height, std::string* error);
    // Draws the scene and writes it to path as a PNG.
    static bool Save(const std::string& path, int width, int height, std::string* error);
};

}  // namespace engine
