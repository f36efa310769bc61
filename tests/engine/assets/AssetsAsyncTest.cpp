// The awaitable loads: results arrive in a later frame, in request order.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/assets/Assets.h"
#include "engine/assets/RawAsset.h"
#include "engine/assets/TaskCapture.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/task/TaskScheduler.h"

namespace {

using namespace engine;
using testassets::Capture;
using testassets::Captured;

// Three requests in one frame, with the failing one in the middle, show that a missing file does
// not hold up the request after it.
TEST(AssetsAsyncTest, LoadsCompleteInALaterFrameInRequestOrder) {
    testassets::AssetDir dir;
    dir.WriteText("Data/a.txt", "a");
    Engine::Step(1 / 60.0f);
    int64_t started = Time::FrameCount();
    Captured<AssetLoad<RawAsset>> first, second, missing;
    Capture(Assets::Load<RawAsset>("Assets/Data/a.txt"), &first);
    Capture(Assets::Load<RawAsset>("Assets/Data/none.txt"), &missing);
    Capture(Assets::Load<RawAsset>("Assets/Data/a.txt"), &second);
    // Value itself says whether the task has finished; *Value, used further down, says whether the
    // load succeeded.
    EXPECT_FALSE(first.Value);
    EXPECT_EQ(AssetStore::Instance().LoadedCount(), 0u);  // nothing read yet
    Engine::Step(1 / 60.0f);
    ASSERT_TRUE(first.Value && second.Value && missing.Value);
    EXPECT_EQ(first.Frame, started + 1);
    EXPECT_EQ(second.Frame, started + 1);
    EXPECT_TRUE(*first.Value);
    EXPECT_EQ(first.Value->Asset, second.Value->Asset);
    EXPECT_FALSE(*missing.Value);
    EXPECT_EQ(Log::CountContaining("Assets/Data/none.txt"), 1);
    // Sharing one asset still costs one hold per request.
    EXPECT_EQ(AssetStore::Instance().HoldCount(AssetKind::Raw, "Assets/Data/a.txt"), 2);
}

// A load requested from inside the task phase still completes a frame later.
Task<void> LoadFromATask(Captured<AssetLoad<RawAsset>>* out, int64_t* requestedAt) {
    // Waiting a frame first makes the scheduler resume this coroutine, so the request below is
    // made inside the task phase and not from the test body.
    co_await NextFrame();
    *requestedAt = Time::FrameCount();
    AssetLoad<RawAsset> result = co_await Assets::Load<RawAsset>("Assets/Data/a.txt");
    out->Value = result;
    out->Frame = Time::FrameCount();
}

TEST(AssetsAsyncTest, ALoadRequestedDuringTheTaskPhaseCompletesNextFrame) {
    testassets::AssetDir dir;
    dir.WriteText("Data/a.txt", "a");
    Captured<AssetLoad<RawAsset>> out;
    int64_t requestedAt = -1;
    Spawn(LoadFromATask(&out, &requestedAt));
    // Three frames cover the wait and the load; the exact frame is checked against requestedAt
    // below.
    Engine::Run(3);
    ASSERT_TRUE(out.Value);
    EXPECT_EQ(out.Frame, requestedAt + 1);
}

TEST(AssetsAsyncTest, InstantiateUnderAParentThatWentAwayFails) {
    testassets::AssetDir dir;
    dir.WriteText("Prefabs/P.prefab", "{}");
    Node* parent = Node::Create("Layer");
    Captured<AssetInstance> gone, root;
    Capture(Assets::Instantiate("Assets/Prefabs/P.prefab", parent), &gone);
    Capture(Assets::Instantiate("Assets/Prefabs/P.prefab", nullptr), &root);
    // The parent goes away between the request and the frame that serves it, so the check has to
    // happen at completion.
    parent->Destroy();
    Engine::Step(1 / 60.0f);
    ASSERT_TRUE(gone.Value && root.Value);
    EXPECT_FALSE(*gone.Value);
    // The one warning belongs to the request under the lost parent, as the one without a parent
    // succeeds.
    EXPECT_EQ(Log::CountContaining("Assets/Prefabs/P.prefab"), 1);
    ASSERT_TRUE(*root.Value);
    EXPECT_EQ(root.Value->Root->Parent(), nullptr);
    // The remaining hold is that of the root instance; the failed request left none on the
    // template.
    EXPECT_EQ(AssetStore::Instance().HoldCount(AssetKind::Template, "Assets/Prefabs/P.prefab"), 1);
}

TEST(AssetsAsyncTest, ATaskDroppedWhileWaitingTakesNoHold) {
    testassets::AssetDir dir;
    dir.WriteText("Data/a.txt", "a");
    Captured<AssetLoad<RawAsset>> never;
    Capture(Assets::Load<RawAsset>("Assets/Data/a.txt"), &never);
    // The reset drops the waiting task before any frame has served it. The two frames after it
    // would expose a load that still went ahead.
    TaskScheduler::Instance().Reset();
    Engine::Run(2);
    EXPECT_FALSE(never.Value);
    EXPECT_EQ(AssetStore::Instance().LiveHandleCount(), 0u);
}

}  // namespace
