#include "app/runner/HeadlessRun.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/runner/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"

namespace {

constexpr float FixedFrame = 1.0f / 60.0f;
// Without a script or a limit the demo run lasts ten seconds of game frames.
constexpr int DefaultFrames = 600;

class HeadlessContext : public ScriptContext {
public:
    HeadlessContext(std::ostream& out, long long limit) : _out(out), _limit(limit) {}
    void RunFrames(int n) override {
        for (int i = 0; i < n && !LimitReached(); ++i) {
            // Input queued between frames reaches exactly one frame, as in the window.
            engine::Input::BeginFrame();
            engine::Engine::Step(FixedFrame);
            ++_frames;
        }
    }
    float FrameTime() const override { return FixedFrame; }
    std::ostream& Out() override { return _out; }
    bool LimitReached() const override { return _limit >= 0 && _frames >= _limit; }
    long long Frames() const { return _frames; }
    long long Limit() const { return _limit; }

private:
    std::ostream& _out;
    long long _limit;  // -1: none
    long long _frames = 0;
};

long long FrameLimit(const Options& o) {
    if (o.Frames) return *o.Frames;
    if (o.Seconds) return static_cast<long long>(std::ceil(*o.Seconds / FixedFrame - 1e-6));
    return o.ScriptPath.empty() ? DefaultFrames : -1;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    engine::Random::Seed(options.Seed.value_or(engine::Random::DefaultSeed));
    HeadlessContext ctx(out, FrameLimit(options));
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
    // A limit longer than the script keeps the game running to it.
    if (ctx.Limit() >= 0) ctx.RunFrames(static_cast<int>(ctx.Limit() - ctx.Frames()));
    err << "headless run: " << ctx.Frames() << " frames, " << engine::Time::UnscaledTimeSinceStart()
        << " s, seed " << engine::Random::CurrentSeed() << "\n";
    return 0;
}
