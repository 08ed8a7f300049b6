#include "engine/headless/HeadlessRuntime.h"

#include "engine/headless/OffscreenRenderer.h"
#include "engine/media/PictureLoader.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/sdl/TextMeasurer.h"
#include "engine/ui/UiRuntime.h"

namespace engine {

void HeadlessRuntime::Install() {
    installed_ = true;
    // Photos and picked files decode as they would with the window.
    PictureLoader::SetDecoder(&PictureCodec::Decode);
    PictureLoader::SetEncoder(&PictureCodec::EncodePng);
    UiRuntime::Install();
    // Labels are measured with the fonts the screenshots draw with, found when first needed.
    TextMeasurer::Install(&OffscreenRenderer::Fonts);
}

void HeadlessRuntime::Uninstall() {
    TextMeasurer::Uninstall();
    UiRuntime::Uninstall();
    installed_ = false;
}

}  // namespace engine
