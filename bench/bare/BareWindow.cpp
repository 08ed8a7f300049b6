// The yardstick of scripts/measure: the least an SDL2 program does to show a window. A 1280 x 720
// window (or WIDTH x HEIGHT, given as two arguments), SDL's software renderer (and no OpenGL for the window's
// surface), cleared and presented 15 times a second until it is closed. On the first present it prints one
// line to standard error, as `tonk --stats` does, so the time to the first painted frame is read the same way
// for both.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    if (argc == 3) {
        width = std::atoi(argv[1]);
        height = std::atoi(argv[2]);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare: cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    constexpr Uint64 kFrameMs = 1000 / 15;
    bool running = true, first = true;
    Uint64 next = SDL_GetTicks64();
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            running = running && e.type != SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 0, 64, 32, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) {
            std::fprintf(stderr, "bare: first frame presented\n");
            first = false;
        }
        next += kFrameMs;
        Uint64 now = SDL_GetTicks64();
        if (next > now)
            SDL_Delay(static_cast<Uint32>(next - now));
        else
            next = now;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
