#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdio>
#include <future>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/media/Audio.h"
#include "engine/media/PictureLoader.h"
#include "engine/sdl/ComposeCache.h"
#include "engine/sdl/FontSystem.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SessionBusAutolaunch.h"
#include "engine/sdl/TextMeasurer.h"
#include "engine/ui/InputField.h"

namespace engine {

struct SdlBackend::State {
    SdlWindow window;
    FontSystem fonts;
    SdlAudio audio;
    SdlInput input;
    std::unique_ptr<SdlRenderer> renderer;
    int inputHook = 0, drawHook = 0;
    bool redraw = true;
    bool screenSaverOff = false;
    std::optional<Clock::time_point> firstPresent;
    int presented = 0;
    // The sound device is opened once the first frame is on the screen: on a machine without one,
    // finding that out takes about a tenth of a second.
    bool audioTried = false;
};

SdlBackend::State* SdlBackend::state_ = nullptr;

namespace {

// Whether the video driver SDL started shows a window on a screen. Without a display SDL falls back
// on "offscreen" (which draws into memory) or is told to use "dummy"; either is taken only when
// SDL_VIDEODRIVER asked for a driver (the tests and scripts ask for "dummy").
bool OnScreen() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && asked[0] != '\0')
        return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

}  // namespace

bool SdlBackend::Install(const SdlWindow::Settings& settings, std::string* error) {
    if (state_)
        return true;
    // Mouse events made up from touches would double every tap; touches are read as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The screen may sleep until the game says otherwise (Application::screenNeverSleeps).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // What SDL's start finds in the environment (no bus of its own, a cache for the compose table):
    // set before the font thread starts and taken back once it is done, at the end of this call, so
    // the environment never changes while another thread may read it.
    SessionBusAutolaunch noBusOfItsOwn;
    ComposeCache composeCache;
    // Fontconfig reads its configuration while SDL connects to the display and opens the window.
    std::future<FontSystem::Files> fontFiles = std::async(std::launch::async, &FontSystem::FindFiles);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error)
            *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    if (settings.needsDisplay && !OnScreen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error)
            *error = kNoDisplay;
        return false;
    }
    auto* s = new State;
    if (!s->window.Open(settings, error)) {
        delete s;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    s->fonts.InitWithFiles(fontFiles.get(), nullptr);  // a missing font is reported; its text is skipped
    s->renderer = std::make_unique<SdlRenderer>(s->window.renderer(), s->fonts);
    FontSystem* fonts = &s->fonts;
    TextMeasurer::Install([fonts]() -> FontSystem& { return *fonts; });
    // In a window a picture in motion is seen for a fifteenth of a second: a draft of it will do,
    // and it is drawn exactly once it rests.
    s->renderer->SetDraftTurns(true);
    PictureLoader::SetDecoder(&PictureCodec::Decode);
    PictureLoader::SetEncoder(&PictureCodec::EncodePng);
    state_ = s;
    s->inputHook = Engine::AddHook(Engine::Phase::Input, &SdlBackend::PumpEvents);
    s->drawHook = Engine::AddHook(Engine::Phase::Draw, &SdlBackend::DrawFrame);
    return true;
}

void SdlBackend::Uninstall() {
    if (!state_)
        return;
    Engine::RemoveHook(state_->inputHook);
    Engine::RemoveHook(state_->drawHook);
    Audio::SetOutput(nullptr);
    TextMeasurer::Uninstall();
    state_->renderer.reset();
    state_->audio.Close();
    state_->fonts.Shutdown();
    state_->window.Close();
    delete state_;
    state_ = nullptr;
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // With nothing else of SDL running, its global state (the D-Bus link used to keep the screen
    // awake) goes too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

bool SdlBackend::installed() {
    return state_ != nullptr;
}

bool SdlBackend::onDisplay() {
    const char* driver = state_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver && SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

SdlWindow* SdlBackend::window() {
    return state_ ? &state_->window : nullptr;
}

std::optional<SdlBackend::Clock::time_point> SdlBackend::firstPresent() {
    return state_ ? state_->firstPresent : std::nullopt;
}

int SdlBackend::framesPresented() {
    return state_ ? state_->presented : 0;
}

std::optional<bool> SdlBackend::soundOpen() {
    if (!state_ || !state_->audioTried)
        return std::nullopt;
    return state_->audio.isOpen();
}

int SdlBackend::framesSkipped() {
    return state_ && state_->renderer ? state_->renderer->framesSkipped() : 0;
}

std::string SdlBackend::CacheReport() {
    if (!state_ || !state_->renderer)
        return {};
    return state_->renderer->CacheReport().append(", ").append(state_->fonts.CacheReport());
}

void SdlBackend::PumpEvents() {
    if (!state_)
        return;
    // The screen stays awake while the game asks for it (Application::screenNeverSleeps).
    if (Application::screenNeverSleeps != state_->screenSaverOff) {
        state_->screenSaverOff = Application::screenNeverSleeps;
        state_->screenSaverOff ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    SdlWindow& w = state_->window;
    LetterboxMapping mapping = w.Mapping();
    float ppx = 1, ppy = 1;
    w.PixelsPerPoint(&ppx, &ppy);
    int ww = 0, wh = 0;
    w.WindowSize(&ww, &wh);
    // Text input (an on-screen keyboard on a phone) runs only while a field has the focus.
    bool wantText = static_cast<bool>(InputField::focused);
    if (wantText != (SDL_IsTextInputActive() == SDL_TRUE))
        wantText ? SDL_StartTextInput() : SDL_StopTextInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        SdlInput::Result r = state_->input.Handle(e, mapping, ppx, ppy, ww, wh);
        if (r.quit)
            Application::Quit();
        if (r.toggleFullScreen)
            w.ToggleFullScreen();
        if (r.redraw || r.toggleFullScreen) {
            state_->redraw = true;
            mapping = w.Mapping();
            w.PixelsPerPoint(&ppx, &ppy);
            w.WindowSize(&ww, &wh);
        }
    }
}

void SdlBackend::Present(const SdlRenderer& renderer) {
    SDL_Renderer* target = state_->window.renderer();
    if (!renderer.lastFrameWhole()) {
        // The software renderer draws into the window's surface: only the rects drawn anew need
        // to reach the screen.
        std::vector<SDL_Rect> rects;
        for (const FrameDamage::Box& b : renderer.lastDamage())
            rects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
        if (SDL_RenderFlush(target) == 0 &&
            SDL_UpdateWindowSurfaceRects(state_->window.window(), rects.data(),
                                         static_cast<int>(rects.size())) == 0)
            return;
    }
    SDL_RenderPresent(target);
}

void SdlBackend::DrawFrame() {
    if (!state_ || !state_->renderer)
        return;
    if (state_->presented > 0 && !state_->audioTried) {
        state_->audioTried = true;
        if (state_->audio.Open())
            Audio::SetOutput(&state_->audio);
    }
    SdlRenderer& renderer = *state_->renderer;
    if (renderer.DrawScene(state_->redraw)) {
        Present(renderer);
        ++state_->presented;
        if (!state_->firstPresent && state_->renderer->lastCommandCount() > 0) {
            state_->firstPresent = Clock::now();
            if (onFirstPresent)
                onFirstPresent();
        }
    }
    state_->redraw = false;
}

}  // namespace engine
