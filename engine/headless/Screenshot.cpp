#include "engine/headless/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/sdl/FontSystem.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {

// The fonts are found once per run; finding them again for every picture would cost more than drawing.
FontSystem& Fonts() {
    static FontSystem fonts;
    static bool started = false;
    if (!started) {
        started = true;
        fonts.Init(nullptr);
    }
    return fonts;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr Draw(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        if (error)
            *error = "screenshot size out of range";
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        if (error)
            *error = std::string("no surface: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        if (error)
            *error = std::string("no software renderer: ") + SDL_GetError();
        return nullptr;
    }
    {
        SdlRenderer drawer(renderer.get(), Fonts());
        drawer.DrawScene(true);
        SDL_RenderPresent(renderer.get());
    }
    return surface;
}

}  // namespace

bool Screenshot::Render(Picture* out, int width, int height, std::string* error) {
    SurfacePtr surface = Draw(width, height, error);
    if (!surface)
        return false;
    *out = Picture(width, height);
    SDL_LockSurface(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                      y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            uint32_t argb = row[x];
            out->set(x, y, (argb << 8) | (argb >> 24));
        }
    }
    SDL_UnlockSurface(surface.get());
    return true;
}

bool Screenshot::Save(const std::string& path, int width, int height, std::string* error) {
    SurfacePtr surface = Draw(width, height, error);
    if (!surface)
        return false;
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        if (error)
            *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
