#include "app/runner/HeadlessRun.h"

#include <ostream>

#include "app/runner/RunSession.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Input.h"

namespace {

// Without a script or a limit the demo run lasts ten seconds of game frames.
constexpr int DefaultFrames = 600;

class HeadlessContext : public ScriptContext {
public:
    HeadlessContext(std::ostream& out, long long limit) : _out(out), _limit(limit) {}
    void RunFrames(int n) override {
        for (int i = 0; i < n && !LimitReached(); ++i) {
            // Input queued between frames reaches exactly one frame, as in the window.
            engine::Input::BeginFrame();
            engine::Engine::Step(FixedFrameTime);
            ++_frames;
        }
    }
    float FrameTime() const override { return FixedFrameTime; }
    std::ostream& Out() override { return _out; }
    // The game quitting ends the run like a reached limit.
    bool LimitReached() const override {
        return engine::Application::QuitRequested() || (_limit >= 0 && _frames >= _limit);
    }
    long long Frames() const override { return _frames; }

private:
    std::ostream& _out;
    long long _limit;  // -1: none
    long long _frames = 0;
};

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    long long limit = FrameLimit(options, options.ScriptPath.empty() ? DefaultFrames : -1);
    HeadlessContext ctx(out, limit);
    // No browser is started from a run without a window; the link goes to the log.
    engine::Application::SetLinkOpener([](const std::string& url) {
        engine::Log::Info("link (headless, not opened): " + url);
        return true;
    });
    if (int code = RunSession(ctx, options, limit, err)) return code;
    err << "headless run: " << ctx.Frames() << " frames, " << engine::Time::UnscaledTimeSinceStart()
        << " s, seed " << engine::Random::CurrentSeed() << "\n";
    return 0;
}
