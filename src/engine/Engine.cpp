#include "engine/Engine.h"

#include "engine/core/Random.h"
#include "engine/core/TestReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {

void Engine::Step(float unscaledDelta) {
    World& world = World::Instance();
    // Deltas are fixed for the whole frame; a time-scale change shows next frame.
    Time::BeginFrame(unscaledDelta);
    // Input and UI pointer events first, so that this frame's hooks see them. The driver
    // makes the frame's input current (Input::BeginFrame) before calling Step.
    ui::EventSystem::Instance().ProcessInput();
    // Keyboard and gamepad focus after the pointers (a tap hides the focus mark), still
    // before any hook, so the keys it claims read as unpressed to the game.
    ui::FocusNavigator::Instance().ProcessInput();
    // Contacts before any behaviour runs, so hooks see the frame's touches; none while
    // the game is paused.
    if (Time::TimeScale() > 0) PhysicsWorld::Instance().Step();
    // Start runs before the first Update of a component.
    world.RunStarts();
    world.RunUpdates();
    // Continuations after Update: a wait that ends this frame resumes in it.
    TaskScheduler::Instance().RunFrame();
    // Tweens after tasks, so a tween started by a task moves in the same frame.
    TweenManager::Instance().Update();
    world.RunLateUpdates();
    // The camera follows what every LateUpdate left in place.
    Camera::Main().LateUpdate();
    // The one flush point: destruction takes effect here, never mid-frame.
    world.FlushDestroyed();
    // Rendering is done by the caller (backend) after Step, from the flushed world.
}

void Engine::Run(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::Shutdown() {
    TaskScheduler::Instance().Reset();
    TweenManager::Instance().Reset();
    World::Instance().Reset();
    // The world's OnDestroy hooks may still start work (a closing popup gives the tank a
    // timer); nothing will run it now, so free it rather than leave it behind.
    TaskScheduler::Instance().Reset();
    TweenManager::Instance().Reset();
}

void Engine::ResetForTests() {
    // Framework singletons first: their teardown may still touch the engine.
    TestReset::RunAll();
    World::Instance().Reset();
    TaskScheduler::Instance().Reset();
    TweenManager::Instance().Reset();
    PhysicsWorld::Instance().Reset();
    Camera::Main().Reset();
    Camera::SetShakeEnabled(true);
    Time::Reset();
    Random::Reset();
}

}  // namespace engine
