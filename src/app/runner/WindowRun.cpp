#include "app/runner/WindowRun.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/runner/HeadlessRun.h"
#include "app/runner/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/backend/headless/RenderAutomation.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderComponents.h"

namespace {

constexpr float FixedFrame = 1.0f / 60.0f;

class WindowContext : public ScriptContext {
public:
    WindowContext(engine::SdlWindow& window, std::ostream& out, long long limit)
        : _window(window), _out(out), _limit(limit) {}
    void RunFrames(int n) override {
        long long allowed = _limit >= 0 ? std::min<long long>(n, _limit - _frames) : n;
        if (allowed > 0) _frames += _window.Run(allowed, [] { engine::Engine::Step(FixedFrame); });
    }
    float FrameTime() const override { return FixedFrame; }
    std::ostream& Out() override { return _out; }
    // A closed window ends the run like a reached limit.
    bool LimitReached() const override { return _window.QuitRequested() || (_limit >= 0 && _frames >= _limit); }
    long long Frames() const { return _frames; }

private:
    engine::SdlWindow& _window;
    std::ostream& _out;
    long long _limit;
    long long _frames = 0;
};

long long FrameLimit(const Options& o) {
    if (o.Frames) return *o.Frames;
    if (o.Seconds) return static_cast<long long>(std::ceil(*o.Seconds / FixedFrame - 1e-6));
    return -1;  // until the window closes
}

}  // namespace

void RegisterRenderCommands() {
    engine::RenderComponents::Register();
    for (const engine::RenderCommand& c : engine::RenderAutomation::Commands())
        ScriptCommands::Register(c.Name, [run = c.Run](const nlohmann::json& line, ScriptContext&) { return run(line); });
}

int RunWindowed(const Options& options, std::ostream& out, std::ostream& err) {
    engine::SdlWindow window;
    if (!window.Open()) {
        err << "tankgame: no window could be opened; running headless\n";
        return RunHeadless(options, out, err);
    }
    engine::Random::Seed(options.Seed.value_or(engine::Random::DefaultSeed));
    WindowContext ctx(window, out, FrameLimit(options));
    if (!options.ScriptPath.empty()) {
        std::ifstream script(options.ScriptPath);
        if (!script) {
            err << "cannot read script " << options.ScriptPath << "\n";
            return 2;
        }
        ScriptOutcome outcome = RunScript(script, options.ScriptPath, ctx);
        if (!outcome.Ok) {
            err << outcome.Error << "\n";
            return 2;
        }
    }
    long long limit = FrameLimit(options);
    if (!window.QuitRequested()) {
        if (limit >= 0) {
            ctx.RunFrames(static_cast<int>(limit - ctx.Frames()));
        } else if (options.ScriptPath.empty()) {
            while (!window.QuitRequested()) ctx.RunFrames(1 << 20);
        }
    }
    err << "window run: " << ctx.Frames() << " frames, " << engine::Time::UnscaledTimeSinceStart() << " s, "
        << window.DroppedFrames() << " dropped, video driver " << window.VideoDriver() << ", renderer "
        << window.RendererName() << "\n";
    return 0;
}
