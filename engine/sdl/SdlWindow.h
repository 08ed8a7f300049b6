#pragma once
#include <string>

#include "engine/media/Picture.h"
#include "engine/sdl/LetterboxMapping.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The program's window: resizable, titled, with an accelerated renderer when there is a GPU to
// draw with and SDL's software renderer otherwise (see RendererChoice), without vsync (the frame loop keeps
// the pace). The canvas is letterboxed in it; F11 switches full screen.
class SdlWindow {
  public:
    struct Settings {
        std::string title = "Tonk";
        int width = 1280, height = 720;
        bool fullScreen = false;
        // The picture the desktop shows for the window (task bar, alt-tab); none when empty.
        Picture icon;
        // Refuses SDL's video drivers that show nothing on a screen ("offscreen", "dummy"), which SDL
        // falls back on when it finds no display, unless SDL_VIDEODRIVER asks for a driver.
        bool needsDisplay = false;
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Needs SDL video started. On failure returns false and says why.
    bool Open(const Settings& settings, std::string* error);
    void Close();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool software() const { return software_; }
    const std::string& rendererName() const { return rendererName_; }
    void ToggleFullScreen();
    // The canvas in the renderer's output pixels, now.
    LetterboxMapping Mapping() const;
    // Output pixels per window coordinate.
    void PixelsPerPoint(float* x, float* y) const;
    void WindowSize(int* w, int* h) const;

  private:
    // Moves and sizes the window on the display server itself (a full-screen switch that no
    // window manager carries out).
    void PlaceOnServer(int x, int y, int w, int h);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::string rendererName_;
    // Where the window was (x, y, width, height) before it went full screen.
    int windowed_[4] = {0, 0, 0, 0};
};

}  // namespace engine
