#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
// After SDL_syswm.h, which includes it on X11; its macros stay in this file.
#include <X11/Xlib.h>

#include <cstdint>

#include "engine/sdl/RendererChoice.h"

namespace engine {
namespace {

// True when the renderer draws through an OpenGL driver that runs on the CPU.
bool OnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString)
        return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name)
        return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (SDL_strstr(name, soft))
            return true;
    return false;
}

// The software renderer draws into the window's surface, which SDL would otherwise keep in an
// OpenGL texture: the window is shown through the display server's own framebuffer instead.
// True when it set the hint (the player had not).
bool UseSoftwareSurface() {
    if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        return false;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
}

}  // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const Settings& s, std::string* error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                               s.height, flags);
    if (!window_) {
        if (error)
            *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    if (!s.icon.empty()) {
        // Pixels are packed 0xRRGGBBAA words, which is SDL's RGBA8888; SDL copies them.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(s.icon.pixels().data()),
                                                               s.icon.width(), s.icon.height(), 32,
                                                               s.icon.width() * 4, SDL_PIXELFORMAT_RGBA8888);
        if (icon) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    // No vsync: the frame loop paces at the game's frame rate.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool gpu = named || RendererChoice::GpuOffered();
    if (RendererChoice::Decide(named, gpu) == RendererChoice::Kind::Default) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ && !named && OnSoftwareGl(renderer_)) {
            // OpenGL drawn by the CPU (Mesa's llvmpipe where the GPU cannot be used) costs several
            // times SDL's own software renderer in time and memory for the same picture.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_) {
        bool hinted = UseSoftwareSurface();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_ && hinted) {
            // A display server without a framebuffer of its own for SDL (Wayland) shows the
            // window's surface only through a texture.
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        if (error)
            *error = std::string("cannot draw in the window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name ? info.name : "";
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return true;
}

void SdlWindow::Close() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void SdlWindow::ToggleFullScreen() {
    if (!window_)
        return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_GetWindowPosition(window_, &windowed_[0], &windowed_[1]);
        SDL_GetWindowSize(window_, &windowed_[2], &windowed_[3]);
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Rect bounds{windowed_[0], windowed_[1], windowed_[2], windowed_[3]};
    if (!full && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0)
        return;
    if (bounds.w > 0 && bounds.h > 0)
        PlaceOnServer(bounds.x, bounds.y, bounds.w, bounds.h);
}

void SdlWindow::PlaceOnServer(int x, int y, int w, int h) {
    // SDL asks the window manager for full screen (or for the window back) and takes the new size
    // as the window's at once. With no window manager on an X display nobody acts on the request:
    // the window keeps its old size while everything is drawn for the new one, cropped. Placing the
    // window ourselves does what the window manager would; with one, it asks for what it does anyway.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, x, y, static_cast<unsigned>(w),
                      static_cast<unsigned>(h));
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

LetterboxMapping SdlWindow::Mapping() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    return LetterboxMapping(w, h);
}

void SdlWindow::WindowSize(int* w, int* h) const {
    *w = *h = 0;
    if (window_)
        SDL_GetWindowSize(window_, w, h);
}

void SdlWindow::PixelsPerPoint(float* x, float* y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    WindowSize(&ww, &wh);
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    *x = ww > 0 && pw > 0 ? static_cast<float>(pw) / ww : 1;
    *y = wh > 0 && ph > 0 ? static_cast<float>(ph) / wh : 1;
}

}  // namespace engine
