/*
 * Draws the scene in software into an SDL surface in memory, to be read back as a Picture or
 * written as a PNG. The constructor builds the surface, the SDL renderer and the SdlRenderer in
 * turn, each on the one before, and a failure leaves drawer_ null with the reason in error_. The
 * drawing calls and settings test drawer_ and do nothing or give an empty result without it, while
 * reading pixels needs just the surface. Draw must come before ReadPixels or SavePng for the scene
 * to be in the pixels.
 */
#include "engine/headless/OffscreenRenderer.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/sdl/FontSystem.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

FontSystem& OffscreenRenderer::Fonts() {
    // Finding the fonts costs more than drawing a frame: once per run.
    static FontSystem fonts;
    static bool started = false;
    if (!started) {
        started = true;
        fonts.Init(nullptr);
    }
    return fonts;
}

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    // Checked before SDL is asked: at 4 bytes a pixel, 8192 x 8192 comes to 256 MiB at most.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error_ = "picture size out of range";
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("no surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("no software renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_, Fonts());
}

OffscreenRenderer::~OffscreenRenderer() {
    // Undone in reverse: drawer_ works through renderer_, and renderer_ draws into surface_, so
    // each goes before what it uses.
    drawer_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::Draw(bool force) {
    if (!drawer_)
        return false;
    bool drew = drawer_->DrawScene(force);
    if (drew)
        SDL_RenderPresent(renderer_);
    return drew;
}

size_t OffscreenRenderer::BuildOnly() {
    return drawer_ ? drawer_->BuildScene().commands.size() : 0;
}

std::vector<LabelBox> OffscreenRenderer::Labels() {
    return drawer_ ? drawer_->BuildSceneWithLabels().labels : std::vector<LabelBox>{};
}

void OffscreenRenderer::SetPartialRedraws(bool on) {
    if (drawer_)
        drawer_->SetPartialRedraws(on);
}

void OffscreenRenderer::SetDraftTurns(bool on) {
    if (drawer_)
        drawer_->SetDraftTurns(on);
}

int OffscreenRenderer::partialFrames() const {
    return drawer_ ? drawer_->partialFrames() : 0;
}

void OffscreenRenderer::ReadPixels(Picture* out) const {
    if (!surface_) {
        *out = Picture();
        return;
    }
    *out = Picture(surface_->w, surface_->h);
    SDL_LockSurface(surface_);
    for (int y = 0; y < surface_->h; ++y) {
        // pitch counts bytes and may exceed w * 4, so the row is found by byte address before the
        // cast to pixels.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                      static_cast<size_t>(y) * surface_->pitch);
        // 0xFF102030 becomes 0x10203000 | 0xFF = 0x102030FF: alpha moves from the top byte to the
        // bottom.
        for (int x = 0; x < surface_->w; ++x)
            out->set(x, y, (row[x] << 8) | (row[x] >> 24));  // ARGB to RGBA
    }
    SDL_UnlockSurface(surface_);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
    if (!surface_) {
        if (error)
            *error = error_;
        return false;
    }
    Picture picture;
    ReadPixels(&picture);
    const std::vector<uint8_t> png = PngCodec::Encode(picture);
    if (png.empty()) {
        if (error)
            *error = "cannot encode " + path;
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so the test after it covers opening, writing and the
    // last flush alike.
    file.close();
    if (!file) {
        if (error)
            *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void OffscreenRenderer::SetSlicing(bool on) {
    if (drawer_)
        drawer_->SetSlicing(on);
}

void OffscreenRenderer::SetMerging(bool on) {
    if (drawer_)
        drawer_->SetMerging(on);
}

size_t OffscreenRenderer::spriteBytes() const {
    return drawer_ ? drawer_->spriteBytes() : 0;
}

size_t OffscreenRenderer::spriteTextures() const {
    return drawer_ ? drawer_->spriteTextures() : 0;
}

}  // namespace engine
