/*
 * Runs the game in a window, paced by a script, a frame limit or the window's closing. RunWindowed
 * opens the window, wraps it in a WindowContext and hands that to RunSession, whose requests for
 * frames come back through RunFrames, which steps the engine once per frame. If no window opens,
 * the same options go to RunHeadless. RegisterRenderCommands stands apart: it fills the shared
 * command table, so it must run before a script uses those commands.
 */
#include "app/runner/WindowRun.h"

#include <ostream>

#include "app/runner/HeadlessRun.h"
#include "app/runner/RunSession.h"
#include "engine/Engine.h"
#include "engine/backend/headless/RenderAutomation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/KeyAutomation.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"

namespace {

class WindowContext : public ScriptContext {
public:
    WindowContext(engine::SdlWindow& window, std::ostream& out, long long limit)
        : _window(window), _out(out), _limit(limit) {}
    void RunFrames(int n) override {
        // Cuts the request to what the limit leaves: with a limit of 100 and 90 frames run, a
        // request for 30 becomes 10. A negative limit means none.
        long long allowed = _limit >= 0 ? std::min<long long>(n, _limit - _frames) : n;
        // Counts what Run returns rather than what was asked.
        if (allowed > 0) _frames += _window.Run(allowed, [this] {
            engine::Engine::Step(FixedFrameTime);
            // The game quitting closes the window after the frame that asked.
            if (engine::Application::QuitRequested()) _window.RequestQuit();
        });
    }
    float FrameTime() const override { return FixedFrameTime; }
    std::ostream& Out() override { return _out; }
    // A closed window ends the run like a reached limit.
    bool LimitReached() const override {
        return _window.QuitRequested() || engine::Application::QuitRequested() || (_limit >= 0 && _frames >= _limit);
    }
    long long Frames() const override { return _frames; }

private:
    engine::SdlWindow& _window;
    std::ostream& _out;
    long long _limit;
    long long _frames = 0;
};

}  // namespace

void RegisterRenderCommands() {
    engine::RenderComponents::Register();
    std::vector<engine::RenderCommand> commands = engine::RenderAutomation::Commands();
    for (engine::RenderCommand& c : engine::KeyAutomation::Commands()) commands.push_back(std::move(c));
    // Each handler copies c.Run, because the commands vector is gone once this function returns.
    // The context is dropped, as these commands need only the line.
    for (const engine::RenderCommand& c : commands)
        ScriptCommands::Register(c.Name, [run = c.Run](const nlohmann::json& line, ScriptContext&) { return run(line); });
}

int RunWindowed(const Options& options, std::ostream& out, std::ostream& err) {
    engine::SdlWindow window;
    if (!window.Open()) {
        err << "tankgame: no window could be opened; running headless\n";
        return RunHeadless(options, out, err);
    }
    // Headless runs never open an audio device; a window without one plays silently.
    engine::AudioSystem::OpenDevice();
    long long limit = FrameLimit(options, -1);  // without one: until the window closes
    // The context keeps references to window and out, so both must outlive it; window is declared
    // first and is therefore destroyed after it.
    WindowContext ctx(window, out, limit);
    // A failed session returns its code without the summary line.
    if (int code = RunSession(ctx, options, limit, err)) return code;
    err << "window run: " << ctx.Frames() << " frames, " << engine::Time::UnscaledTimeSinceStart() << " s, "
        << window.DroppedFrames() << " dropped, video driver " << window.VideoDriver() << ", renderer "
        << window.RendererName() << "\n";
    return 0;
}
