/*
 * Makes a renderer for one call, draws the scene with force and copies out the pixels or writes a
 * PNG; a renderer that is not ok ends the call with its error.
 */
#include "engine/headless/Screenshot.h"

#include "engine/headless/OffscreenRenderer.h"

namespace engine {

std::function<void(const std::string&, const std::vector<LabelBox>&)> Screenshot::onLabels;

bool Screenshot::Render(Picture* out, int width, int height, std::string* error) {
    OffscreenRenderer renderer(width, height);
    if (!renderer.ok()) {
        if (error)
            *error = renderer.error();
        return false;
    }
    renderer.Draw(true);
    renderer.ReadPixels(out);
    return true;
}

bool Screenshot::Save(const std::string& path, int width, int height, std::string* error) {
    OffscreenRenderer renderer(width, height);
    if (!renderer.ok()) {
        if (error)
            *error = renderer.error();
        return false;
    }
    renderer.Draw(true);
    // Called before the file is written, so the listener hears of the labels even when SavePng
    // then fails.
    if (onLabels)
        onLabels(path, renderer.Labels());
    return renderer.SavePng(path, error);
}

}  // namespace engine
