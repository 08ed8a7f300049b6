/*
 * Decide picks a renderer from the driver hint first and the GPU answer second; GpuOffered can
 * supply that answer by probing a directory for a render device.
 */
#include "engine/sdl/RendererChoice.h"

#include <strings.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace engine {

RendererChoice::Kind RendererChoice::Decide(const char* driverHint, bool gpuOffered) {
    if (driverHint && *driverHint)
        return strcasecmp(driverHint, "software") == 0 ? Kind::Software : Kind::Default;
    return gpuOffered ? Kind::Default : Kind::Software;
}

bool RendererChoice::GpuOffered([[maybe_unused]] const std::filesystem::path& dri) {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    // A missing or unreadable directory sets ec instead of throwing, so the loop ends and the
    // answer is false.
    for (std::filesystem::directory_iterator it(dri, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0 && access(it->path().c_str(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace engine
