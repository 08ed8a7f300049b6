#pragma once
#include <filesystem>

namespace engine {

// Which renderer a window asks SDL for. SDL's first choice is OpenGL, and opening OpenGL loads
// the system's GL library for good, on a machine without a GPU its software rasterizer: tens of
// megabytes and a thread per core that SDL's own software renderer never needs. So where the
// system offers no GPU to draw with (no render device under /dev/dri on Linux), the window goes
// straight to the software renderer; elsewhere SDL chooses as usual. A renderer named in
// SDL_RENDER_DRIVER always wins.
class RendererChoice {
  public:
    enum class Kind {
        Software,  // SDL's software renderer, without OpenGL for the window's surface either
        Default,   // SDL's own first choice (or the one SDL_RENDER_DRIVER names)
    };

    // driverHint: the renderer named by SDL_RENDER_DRIVER, or null.
    static Kind Decide(const char* driverHint, bool gpuOffered);
    // Whether this system offers a GPU to draw with. On desktop Linux: a render device
    // (renderD*) under dri that this process may open. Elsewhere: assumed so.
    static bool GpuOffered(const std::filesystem::path& dri = "/dev/dri");
};

}  // namespace engine
