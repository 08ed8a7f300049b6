#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/media/Picture.h"
#include "engine/sdl/DrawList.h"

namespace engine {

// Renders the current scene in software, with no window and no display server, through the same
// drawing code as the window, and writes it to a PNG file.
class Screenshot {
  public:
    // Draws the scene at width x height pixels (the canvas letterboxed in it) into *out.
    static bool Render(Picture* out, int width, int height, std::string* error);
    // Draws the scene and writes it to path as a PNG.
    static bool Save(const std::string& path, int width, int height, std::string* error);
    // When set, Save also hands it where each label of the picture landed, with the file's path.
    static std::function<void(const std::string& path, const std::vector<LabelBox>&)> onLabels;
};

}  // namespace engine
