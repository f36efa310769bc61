#pragma once
// The desktop window: a resizable landscape window with an SDL renderer (vsync), the
// frame driver and input. SDL picks the render driver itself (naming one would turn
// SDL's batching off); batching is asked for explicitly. The video driver and renderer
// in use are written to the log when the window opens.
//
// Frame driver: Run() advances the game in fixed frames of 1/60 s, as many as real time
// asks for but at most four per display refresh (a stall loses time rather than
// bursting), and draws the newest state once per refresh that ran a frame. Input that
// arrived during a refresh goes to the first frame of the next (engine::Input).
// F11 or Alt+Enter toggles fullscreen (through engine::Display, as the game's option
// does); closing the window ends Run() and sets QuitRequested(). Focus, minimising and a phone's lifecycle events (background,
// foreground, low memory) go to the game through Input::QueueAppEvent; the system ending
// the app ends Run() like closing the window.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/render/RenderFrame.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderDevice;

struct WindowConfig {
    std::string Title = "tankgame";
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
    bool VSync = true;
};

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False, with the reason in the log, when no window can be made: no display, or only
    // SDL's invisible drivers ("offscreen", "dummy") unless SDL_VIDEODRIVER names them.
    bool Open(const WindowConfig& config = {});
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    // Runs up to `frames` game frames (< 0: until the window closes), calling `step` for
    // each one after delivering its input. Returns the frames run.
    long long Run(long long frames, const std::function<void()>& step);
    // Reads pending events without running frames (e.g. between script lines).
    void PumpEvents();
    // Draws the current state to the window and presents it.
    void Draw();
    // Draws the current state, reads it back before presenting, presents.
    std::optional<TextureData> CaptureFrame();

    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // Renderer output size in pixels: the frame's target size.
    int OutputWidth() const;
    int OutputHeight() const;
    const std::string& VideoDriver() const { return _videoDriver; }
    const std::string& RendererName() const { return _rendererName; }
    const RenderStats& LastStats() const { return _lastStats; }
    long long DroppedFrames() const { return _pacer.Dropped(); }

    // One event: window changes, fullscreen keys, then input (PumpEvents feeds it).
    void HandleEvent(const union SDL_Event& e);

private:
    // The window's side of engine::Display.
    void ApplyFullscreen(bool on);
    // Tells the UI canvas and the camera the renderer's output size.
    void ApplyScreenSize();
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> _device;
    SdlInput _input;
    FramePacer _pacer;
    bool _quit = false;
    bool _dirty = true;  // something to draw even without a new frame (resize, expose)
    std::string _videoDriver;
    std::string _rendererName;
    RenderStats _lastStats;
};

}  // namespace engine
