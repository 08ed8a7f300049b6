#include "engine/headless/HeadlessRuntime.h"

#include "engine/ui/UiRuntime.h"

namespace engine {

void HeadlessRuntime::Install() {
    installed_ = true;
    UiRuntime::Install();
}

void HeadlessRuntime::Uninstall() {
    UiRuntime::Uninstall();
    installed_ = false;
}

}  // namespace engine
