#include "engine/headless/HeadlessRuntime.h"

namespace engine {

void HeadlessRuntime::Install() {
    installed_ = true;
}

void HeadlessRuntime::Uninstall() {
    installed_ = false;
}

}  // namespace engine
