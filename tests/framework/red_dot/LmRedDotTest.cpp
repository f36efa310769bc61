// Red dots show exactly while their tree node counts above zero, look again on their
// event even while hidden, and stop listening when destroyed.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/events/LmEventMgr.h"
#include "framework/red_dot/LmRedDot.h"
#include "framework/red_dot/LmRedDotMgr.h"

namespace {

// Builds a dot under a control node and steps one frame, so that the component has looked at its
// count before a test checks it. The count must be set beforehand to be seen in that first look.
engine::Node* MakeDot() {
    engine::Node* control = engine::Node::Create("BtnTank");
    engine::Node* dot = engine::Node::Create("RedDot", control);
    dot->AddComponent<LmRedDot>();
    engine::Engine::Step(1 / 60.0f);
    return dot;
}

// Replaces the root's node with one that holds the count, and emits nothing; the tests send the
// event themselves.
void SetRoot(int count) {
    LmRedDotNode node;
    node.SetResult(count);
    LmRedDotMgr::Instance().SetNode(LmENodeName::Root, node);
}

TEST(LmRedDotTest, ADotWhoseNodeIsMissingIsHidden) {
    EXPECT_EQ(LmRedDotMgr::Instance().GetResult(LmENodeName::Root), 0);
    engine::Node* dot = MakeDot();
    EXPECT_FALSE(dot->ActiveSelf());
}

TEST(LmRedDotTest, TheDotFollowsItsNodesCountOnEveryEvent) {
    SetRoot(2);
    engine::Node* dot = MakeDot();
    EXPECT_TRUE(dot->ActiveSelf());
    SetRoot(0);
    EXPECT_TRUE(dot->ActiveSelf()) << "only the event makes it look";
    LmEventMgr::Instance().Emit("RedDot_Root");
    EXPECT_FALSE(dot->ActiveSelf());
    SetRoot(1);
    LmEventMgr::Instance().Emit("RedDot_Root");
    EXPECT_TRUE(dot->ActiveSelf()) << "a hidden dot still hears its event";
    // A count below zero hides the dot just as zero does, so the test is for above zero and not
    // for nonzero.
    SetRoot(-3);
    LmEventMgr::Instance().Emit("RedDot_Root");
    EXPECT_FALSE(dot->ActiveSelf());
}

TEST(LmRedDotTest, ADestroyedDotStopsListening) {
    engine::Node* dot = MakeDot();
    EXPECT_EQ(LmEventMgr::Instance().ListenerCount("RedDot_Root"), 1u);
    dot->Parent()->Destroy();
    // Destroy on the parent only marks the nodes. The flush carries out the removal, after which
    // the listener must be gone.
    engine::World::Instance().FlushDestroyed();
    EXPECT_FALSE(LmEventMgr::Instance().HasEvent("RedDot_Root"));
    LmEventMgr::Instance().Emit("RedDot_Root");  // nobody left to call
}

}  // namespace
