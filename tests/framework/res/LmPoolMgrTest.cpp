/*
 * Exercises a pool of prefab instances keyed by asset address, from the first load to clearing.
 * Tests take nodes with Get and hand them back with Return, then compare the pool's own counts
 * with the asset store's decode and hold counts. The first request for an address needs an engine
 * frame to load its template, while later ones are answered inside the call. Manager and store are
 * singletons, so the exact counts hold only if a test begins with no pools and nothing loaded.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TaskCapture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/res/LmPoolMgr.h"
#include "framework/res/LmResUtils.h"

namespace {

using namespace engine;
using testassets::Capture;
using testassets::Captured;

constexpr const char* Bullet = "Assets/Prefabs/Fight/Bullet.prefab";

class LmPoolMgrTest : public testing::Test {
protected:
    // Written relative to the asset directory, so the file is requested with "Assets/" in front,
    // as in Bullet.
    LmPoolMgrTest() { _dir.WriteText("Prefabs/Fight/Bullet.prefab", R"({"children": [{"name": "Trail"}]})"); }
    static void Frame() { Engine::Step(1 / 60.0f); }
    static LmPoolMgr& Pools() { return LmPoolMgr::Instance(); }
    static AssetStore& Store() { return AssetStore::Instance(); }
    // Get, stepping one frame only when the pool does not exist yet.
    static Ref<Node> Get(int poolSize = 0) {
        // Value stays unset until the task completes. A request the pool refuses completes too,
        // but with an empty Ref inside.
        Captured<Ref<Node>> out;
        Capture(LmPoolMgr::Get(Bullet, poolSize), &out);
        if (!out.Value) Frame();
        return out.Value ? *out.Value : Ref<Node>();
    }
    testassets::AssetDir _dir;
};

TEST_F(LmPoolMgrTest, ReturnedNodesAreReusedOldestFirstWithoutALoad) {
    Ref<Node> a = Get(), b = Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "Bullet(Clone)");
    EXPECT_EQ(a->Parent(), nullptr);
    // Taken after the first load, so the comparison further down shows that reuse decodes nothing.
    size_t decodes = Store().DecodeCount();
    // The order of these two returns decides the order of the next two Gets: a, then b.
    Pools().Return(Bullet, a);
    Pools().Return(Bullet, b);
    EXPECT_FALSE(a->ActiveSelf());
    // Once the pool exists Get completes inside the call: no frame passes.
    Captured<Ref<Node>> again;
    int64_t frame = Time::FrameCount();
    Capture(LmPoolMgr::Get(Bullet, 0), &again);
    ASSERT_TRUE(again.Value);
    EXPECT_EQ(again.Frame, frame);
    EXPECT_EQ(*again.Value, a);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(Get(), b);
    EXPECT_EQ(Store().DecodeCount(), decodes);
    // CurCount covers nodes that are out as well as idle ones: two were created and both are out
    // again. The template is still held once, not once per node.
    EXPECT_EQ(Pools().FindPool(Bullet)->CurCount(), 2);
    EXPECT_EQ(Store().HoldCount(AssetKind::Template, Bullet), 1);
}

TEST_F(LmPoolMgrTest, AfterClearAReturnedNodeIsDestroyedAndTheNextGetBuildsANewPool) {
    // One node stays out and one goes back, so Clear meets both kinds.
    Ref<Node> out = Get(), idle = Get();
    Pools().Return(Bullet, idle);
    size_t decodes = Store().DecodeCount();
    Pools().Clear(Bullet);
    EXPECT_EQ(Pools().FindPool(Bullet), nullptr);
    EXPECT_TRUE(idle->IsDestroying());
    EXPECT_FALSE(out->IsDestroying());  // out of the pool: not touched
    EXPECT_FALSE(Store().IsLoaded(AssetKind::Template, Bullet));
    Pools().Return(Bullet, out);
    EXPECT_TRUE(out->IsDestroying());
    // Destroy only marks the node; its Ref turns empty once a frame has run.
    Frame();
    EXPECT_FALSE(out);

    Ref<Node> fresh = Get();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(Store().DecodeCount(), decodes + 1);
    EXPECT_EQ(Pools().FindPool(Bullet)->CurCount(), 1);
}

TEST_F(LmPoolMgrTest, ACappedPoolGivesNothingAtItsLimitUntilANodeComesBack) {
    Ref<Node> a = Get(2), b = Get(2);
    ASSERT_TRUE(a && b);
    // Both places are taken, so the request completes with an empty Ref instead of a third node.
    EXPECT_FALSE(Get(2));
    Pools().Return(Bullet, a);
    EXPECT_EQ(Get(2), a);
    // A node destroyed while out frees its place when it is returned.
    b->Destroy();
    Pools().Return(Bullet, b);
    // The count drops from 2 to 1, which leaves room under the cap for a new node.
    EXPECT_EQ(Pools().FindPool(Bullet)->CurCount(), 1);
    EXPECT_TRUE(Get(2));
}

TEST_F(LmPoolMgrTest, NodesThatDieWhileIdleAreSkippedAndFreeTheirPlace) {
    Node* scene = Node::Create("FightRoot");
    Ref<Node> a = Get(2), b = Get(2);
    a->SetParent(scene);
    b->SetParent(scene);
    Pools().Return(Bullet, a);
    Pools().Return(Bullet, b);
    scene->Destroy();  // leaving the fight destroys what was parked under the scene root
    Frame();
    Ref<Node> c = Get(2), d = Get(2);
    ASSERT_TRUE(c && d);
    EXPECT_NE(c, d);
    // The two dead nodes left the count and two new ones joined it. Had the dead still counted,
    // the cap of 2 would have refused c and d.
    EXPECT_EQ(Pools().FindPool(Bullet)->CurCount(), 2);
    EXPECT_EQ(Pools().FindPool(Bullet)->IdleCount(), 0);
}

TEST_F(LmPoolMgrTest, ReturningANodeTwiceQueuesItOnce) {
    Ref<Node> a = Get();
    Pools().Return(Bullet, a);
    Pools().Return(Bullet, a);
    EXPECT_EQ(Pools().FindPool(Bullet)->IdleCount(), 1);
    EXPECT_EQ(Get(), a);
    // A second queue entry would hand the same node to two owners here.
    EXPECT_NE(Get(), a);
}

TEST_F(LmPoolMgrTest, ConcurrentFirstGetsShareOnePoolAndOneLoad) {
    Captured<Ref<Node>> first, second;
    // Both requests start before any frame runs, so neither finds a finished pool.
    Capture(LmPoolMgr::Get(Bullet, 0), &first);
    Capture(LmPoolMgr::Get(Bullet, 0), &second);
    Frame();
    ASSERT_TRUE(first.Value && second.Value && *first.Value && *second.Value);
    EXPECT_NE(*first.Value, *second.Value);
    EXPECT_EQ(Pools().FindPool(Bullet)->CurCount(), 2);
    EXPECT_EQ(LmResUtils::LoadedCount(), 1u);
    Pools().ClearAll();
    // The second load was given back, so clearing the pool unloads the template.
    EXPECT_FALSE(Store().IsLoaded(AssetKind::Template, Bullet));
    EXPECT_EQ(Store().LiveHandleCount(), 0u);
}

TEST_F(LmPoolMgrTest, AMissingTemplateMakesNoPool) {
    Captured<Ref<Node>> out;
    Capture(LmPoolMgr::Get("Assets/Prefabs/Fight/None.prefab", 0), &out);
    Frame();
    ASSERT_TRUE(out.Value);
    // The task did finish, with an empty Ref: that is how a failed load differs from a pending
    // one.
    EXPECT_FALSE(*out.Value);
    EXPECT_EQ(Pools().FindPool("Assets/Prefabs/Fight/None.prefab"), nullptr);
    // Returning to a pool that never existed destroys the node.
    Node* stray = Node::Create("Stray");
    Pools().Return("Assets/Prefabs/Fight/None.prefab", stray);
    EXPECT_TRUE(stray->IsDestroying());
}

TEST_F(LmPoolMgrTest, ClearAllEmptiesEveryPool) {
    _dir.WriteText("Prefabs/Fight/TextFly.prefab", "{}");
    Ref<Node> bullet = Get();
    Captured<Ref<Node>> text;
    Capture(LmPoolMgr::Get("Assets/Prefabs/Fight/TextFly.prefab", 0), &text);
    Frame();
    Pools().Return(Bullet, bullet);
    Pools().Return("Assets/Prefabs/Fight/TextFly.prefab", *text.Value);
    Pools().ClearAll();
    EXPECT_EQ(Pools().FindPool(Bullet), nullptr);
    EXPECT_EQ(Store().LoadedCount(), 0u);
    Frame();
    EXPECT_FALSE(bullet);
    // Pooled nodes have no parent and so count as roots; zero shows that none was left behind.
    EXPECT_EQ(World::Instance().RootCount(), 0);
}

}  // namespace
