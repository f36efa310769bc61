// The program's last step: nothing that the world's teardown starts may outlive it.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

Task<void> WaitLong() { co_await Delay(60); }

// Starts a timer-like task and a tween as it goes, as a closing popup resumes the fight.
class StartsWorkWhenDestroyed : public Component {
public:
    void OnDestroy() override {
        Spawn(WaitLong());
        Tween::Float(0, 1, 60, [](float) {});
    }
};

TEST(EngineShutdownTest, WorkStartedWhileTheWorldGoesIsFreed) {
    Node::Create("popup")->AddComponent<StartsWorkWhenDestroyed>();
    Spawn(WaitLong());
    Engine::Step(1 / 60.f);
    ASSERT_EQ(TaskScheduler::Instance().LiveTaskCount(), 1u);
    Engine::Shutdown();
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u) << "a task started by OnDestroy would never run or be freed";
    EXPECT_EQ(TweenManager::Instance().LiveCount(), 0u);
}

}  // namespace
