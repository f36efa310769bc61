// Every test starts from a fresh world: no nodes, tasks, tweens, contacts or singletons,
// the clock at zero and the random source at its default seed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace {
class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        engine::Engine::ResetForTests();
        engine::Log::ClearCaptured();
        engine::Log::SetCapture(true);
    }
    void OnTestEnd(const testing::TestInfo&) override { engine::Engine::ResetForTests(); }
};
}  // namespace

int main(int argc, char** argv) {
    // No test may reach a real display or sound card unless it asks for one itself; the
    // programs tests start inherit this too.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    return RUN_ALL_TESTS();
}
