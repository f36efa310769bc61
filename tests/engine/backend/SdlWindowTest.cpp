// The window object itself under a private X server: fullscreen keys, the real-time
// frame driver and closing. Each case runs in a forked child that leaves with _exit, so
// the GL driver's teardown (see WindowXvfbTest) never reaches this process.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>

#include "engine/backend/XvfbServer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/platform/Display.h"
#include "engine/render/Input.h"

using namespace engine;

namespace {

// Runs `body` in a child process with DISPLAY set; its return value is the exit code.
int InChild(const std::string& display, int (*body)()) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

int FullscreenFramesAndQuit() {
    SdlWindow window;
    if (!window.Open({"test", 800, 450, false, true})) return 10;
    if (window.OutputWidth() != 800 || window.OutputHeight() != 450) return 11;
    int heard = 0;
    Display::SetListener([&heard](bool) { ++heard; });
    PushKey(SDLK_F11);
    int steps = 0;
    window.Run(1, [&] { ++steps; });
    if (!window.IsFullscreen() || !Display::Fullscreen() || heard != 1) return 12;
    PushKey(SDLK_RETURN, KMOD_LALT);
    window.Run(1, [&] { ++steps; });
    if (window.IsFullscreen() || Display::Fullscreen() || heard != 2) return 13;
    // The game's wish, through the platform, reaches the window.
    Display::SetFullscreen(true);
    if (!window.IsFullscreen()) return 18;
    Display::SetFullscreen(false);
    // Frames follow the wall clock: 30 frames cannot take less than about half a second.
    auto start = std::chrono::steady_clock::now();
    bool sawKey = false;
    PushKey(SDLK_SPACE);
    window.Run(30, [&] { ++steps; sawKey |= Input::KeyPressed(Key::Space); });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (steps != 32) return 14;
    if (seconds < 0.45) return 15;
    if (!sawKey) return 16;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    long long ran = window.Run(-1, [&] { ++steps; });
    if (!window.QuitRequested() || ran > 4) return 17;
    return 0;
}

}  // namespace

TEST(SdlWindow, TogglesFullscreenPacesFramesInRealTimeAndQuitsOnClose) {
    std::string binary = FindXvfb();
    if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer server(binary);
    ASSERT_FALSE(server.Display.empty());
    // 10 open, 11 size, 12/13 fullscreen keys, 14 frame count, 15 pacing, 16 input, 17 quit,
    // 18 fullscreen asked for by the game.
    EXPECT_EQ(InChild(server.Display, FullscreenFramesAndQuit), 0);
}
