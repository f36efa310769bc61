/*
 * Opens an SDL window with its renderer, sorts SDL events into window changes, app events and game
 * input, and drives the game in paced frames. Run repeats PumpEvents, the pacer, the step callback
 * and Draw; PumpEvents feeds HandleEvent, which acts on an event itself or passes it to _input.
 * Two flags tie these together: _quit ends the loop, and _dirty asks for a redraw although no game
 * frame ran. Open has to succeed before Draw does anything, and Close first detaches the callbacks
 * that point at this object, then frees what Open made.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <optional>

#include "engine/backend/headless/RenderAutomation.h"
#include "engine/backend/sdl/render/SdlRenderDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A phone's lifecycle; a desktop window reports focus and minimising instead.
std::optional<AppEvent> PhoneLifecycle(Uint32 type) {
    switch (type) {
        case SDL_APP_WILLENTERBACKGROUND: return AppEvent::WillEnterBackground;
        case SDL_APP_DIDENTERBACKGROUND: return AppEvent::DidEnterBackground;
        case SDL_APP_WILLENTERFOREGROUND: return AppEvent::WillEnterForeground;
        case SDL_APP_DIDENTERFOREGROUND: return AppEvent::DidEnterForeground;
        case SDL_APP_LOWMEMORY: return AppEvent::LowMemory;
        default: return std::nullopt;
    }
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowConfig& config) {
    // A second call keeps the existing window and ignores the new config.
    if (_window) return true;
    // Set before the renderer exists; a named render driver would turn batching off.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touch is handled as touch; the mouse events SDL would synthesise from it would
    // press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL counts these starts, so each failure path below must undo this one exactly once, either
    // directly or through Close.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    _videoDriver = driver ? driver : "";
    Log::Info("video driver: " + _videoDriver);
    // With no display SDL falls back to drivers that show nothing; a window nobody can
    // see is no window (the caller runs headless instead) unless it was asked for by name.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((_videoDriver == "offscreen" || _videoDriver == "dummy") && !(asked && _videoDriver == asked)) {
        Log::Warning("no display: the " + _videoDriver + " video driver shows nothing");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    // With high DPI allowed, the renderer's output can have more pixels than the window has units,
    // which is why the two sizes are queried separately in this class.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.Fullscreen || Display::Fullscreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(config.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.Width,
                               config.Height, flags);
    if (!_window) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 480, 270);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
    _renderer = SDL_CreateRenderer(_window, -1, rflags);
    // The second try no longer insists on acceleration, so a machine without a usable GPU driver
    // can still get a software renderer.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, config.VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!_renderer) {
        Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
        // Close copes with this half-open state, a window without renderer or device, and does the
        // matching subsystem quit.
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _rendererName = info.name ? info.name : "";
    Log::Info("renderer: " + _rendererName + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync)" : ""));
    _device = std::make_unique<SdlRenderDevice>(_renderer);
    _quit = false;
    _dirty = true;
    ApplyScreenSize();
    // This callback and the next capture this, so they must not outlive the window; Close clears
    // both before it frees anything.
    RenderAutomation::SetWindowCapture([this] { return CaptureFrame(); });
    Display::SetBackend([this](bool on) { ApplyFullscreen(on); });
    // Tells Display what was really opened, for example when config.Fullscreen asked for it and
    // Display did not. Should the value come back through the backend, ApplyFullscreen finds
    // nothing to change.
    Display::SetFullscreen(IsFullscreen());
    return true;
}

void SdlWindow::Close() {
    // Makes a repeated call harmless, such as the destructor after an explicit Close. Without it
    // the subsystems would be quit once too often.
    if (!_window && !_renderer) return;
    RenderAutomation::SetWindowCapture(nullptr);
    Display::SetBackend(nullptr);
    // The device works on _renderer and the renderer belongs to _window, so they are freed in that
    // order.
    _device.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _renderer = nullptr;
    _window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    // The last user of SDL frees what SDL keeps outside its subsystems (the D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Gives 0 when there is no renderer; ApplyScreenSize takes that as no size to apply.
int SdlWindow::OutputWidth() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlWindow::OutputHeight() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

bool SdlWindow::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP consists of several bits and includes the one for plain
    // fullscreen, so the whole mask is compared; a non-zero test would accept either mode.
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::ToggleFullscreen() {
    if (!_window) return;
    // Through the platform's setting, so the game hears the key's change too.
    Display::SetFullscreen(!IsFullscreen());
    ApplyFullscreen(Display::Fullscreen());  // a wish Display already held calls no backend
}

void SdlWindow::ApplyFullscreen(bool on) {
    // ToggleFullscreen can arrive here twice for one key press, through Display's backend and then
    // directly; the second call stops here because the window already has the wanted state.
    if (!_window || IsFullscreen() == on) return;
    SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    _dirty = true;
}

// Cases that return have used the event up, while those that break go on to _input. The key press
// that toggles fullscreen breaks, so the input code receives it as well.
void SdlWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ApplyScreenSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::QueueAppEvent(AppEvent::FocusLost);
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Input::QueueAppEvent(AppEvent::Minimised);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::QueueAppEvent(AppEvent::FocusGained);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                _dirty = true;
            return;
        case SDL_APP_TERMINATING:
            Input::QueueAppEvent(AppEvent::Terminating);
            _quit = true;
            return;
        case SDL_KEYDOWN:
            // A held key sends repeated key-downs, which would flip the window back and forth, so
            // just the first one counts. KMOD_ALT matches either Alt key.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                  (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
                ToggleFullscreen();
            break;
        default:
            if (std::optional<AppEvent> app = PhoneLifecycle(e.type)) {
                Input::QueueAppEvent(*app);
                // The picture may be gone after a stay in the background, and a redraw should not
                // have to wait for the next game frame.
                if (*app == AppEvent::DidEnterForeground) _dirty = true;
                return;
            }
            break;
    }
    int ww = 0, wh = 0;
    // Mouse events come in window units but the game works in output pixels. With a 1280 wide
    // window and a 2560 wide output, x = 100 corresponds to pixel 200.
    SDL_GetWindowSize(_window, &ww, &wh);
    _input.Handle(e, ww, wh, OutputWidth(), OutputHeight());
}

void SdlWindow::ApplyScreenSize() {
    // Before the next frame's input: pointer positions and the UI layout must agree on
    // the screen the frame will be drawn to.
    Vec2 size{static_cast<float>(OutputWidth()), static_cast<float>(OutputHeight())};
    // Keeps the last good size when none is available; a zero height would leave the camera
    // without a usable aspect.
    if (size.x <= 0 || size.y <= 0) return;
    ui::Canvas::SetScreenSize(size);
    Camera::Main().SetViewportSize(size);
}

void SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlWindow::Draw() {
    if (!_device) return;
    Renderer::Instance().Render(*_device, OutputWidth(), OutputHeight());
    _lastStats = Renderer::Instance().Stats();
    _dirty = false;
}

std::optional<TextureData> SdlWindow::CaptureFrame() {
    if (!_device) return std::nullopt;
    // Has to come before Draw: the device must read the pixels before it presents, since the back
    // buffer's content is undefined afterwards. ReadPixels then collects the result.
    _device->RequestCapture();
    Draw();
    TextureData pixels;
    if (!_device->ReadPixels(pixels)) return std::nullopt;
    return pixels;
}

long long SdlWindow::Run(long long frames, const std::function<void()>& step) {
    long long ran = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    // Seconds per counter unit. At a frequency of 10,000,000, a difference of 166,667 units is
    // about 0.0167 s, one frame at 60 per second.
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    while (_window && !_quit && (frames < 0 || ran < frames)) {
        PumpEvents();
        // A close event that was just handled ends the loop before another step runs.
        if (_quit) break;
        Uint64 now = SDL_GetPerformanceCounter();
        int due = _pacer.Advance(static_cast<double>(now - last) * tick);
        last = now;
        // Keeps the batch within the requested total: with frames = 10, ran = 8 and due = 4, just
        // 2 more are run. A negative frames means no limit.
        if (frames >= 0 && due > frames - ran) due = static_cast<int>(frames - ran);
        for (int i = 0; i < due; ++i) {
            Input::BeginFrame();
            step();
            ++ran;
        }
        if (due > 0 || _dirty) {
            Draw();  // presenting waits for the display refresh when vsync is on
        } else {
            // Without vsync (or between refreshes) sleep until the next frame is due.
            auto ms = static_cast<Uint32>(_pacer.UntilNextFrame() * 1000.0);
            // The cast drops fractions: 0.0125 s sleeps 12 ms, while 0.0004 s gives 0 and is
            // raised to 1 so that the loop does not spin.
            SDL_Delay(ms > 0 ? ms : 1);
        }
    }
    return ran;
}

}  // namespace engine
