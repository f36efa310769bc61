#pragma once
// What the window benchmarks share: a real window with an accelerated SDL renderer (under
// Xvfb, whatever GL it offers), opened without vsync so the frame is measured rather than
// the display's refresh, and the read back that makes a frame's time include its drawing.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

namespace bench {

struct BenchWindow {
    SDL_Window* Win = nullptr;
    SDL_Renderer* Ren = nullptr;
    // Ren stays null without a display.
    BenchWindow(const char* title, int width, int height) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        Win = SDL_CreateWindow(title, 0, 0, width, height, 0);
        if (Win) Ren = SDL_CreateRenderer(Win, -1, SDL_RENDERER_ACCELERATED);
    }
    ~BenchWindow() {
        if (Ren) SDL_DestroyRenderer(Ren);
        if (Win) SDL_DestroyWindow(Win);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
};

// Reading one pixel back waits for the driver to finish the frame, so each frame's time
// includes its rasterisation instead of leaking into the next measurement.
inline void FinishFrame(SDL_Renderer* ren) {
    uint32_t px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(ren, &one, SDL_PIXELFORMAT_ABGR8888, &px, 4);
}

}  // namespace bench
