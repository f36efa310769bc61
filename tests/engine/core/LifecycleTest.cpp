/*
 * Runs nodes and components through whole frames with Engine::Step and compares the exact sequence
 * of lifecycle hooks they receive. Recorder components append labelled lines to one shared list,
 * so each expectation covers hooks fired directly by calls such as AddComponent or SetActive as
 * well as those fired inside a step. Destroy only files a request, and the object is freed at the
 * flush of a later step, so handles and counts are checked around that step. The batch tests at
 * the end ignore hooks and look at the tree and the counts left after a flush.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Records every hook it receives, tagged with its label.
class Recorder : public Component {
public:
    explicit Recorder(std::string label = "r") : Label(std::move(label)) {}
    std::string Label;
    void Awake() override { g_calls.push_back(Label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(Label + ".OnEnable"); }
    void Start() override { g_calls.push_back(Label + ".Start"); }
    void Update() override { g_calls.push_back(Label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(Label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(Label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(Label + ".OnDestroy"); }
};

// Spawns a new recorder on its own node during its first Update.
class Spawner : public Component {
public:
    Ref<Recorder> Spawned;
    void Update() override {
        // The empty test limits this to one spawn: from the second Update on, the handle resolves
        // and nothing is added. Should the recorder be freed, the handle would read empty and a
        // new one would be spawned.
        if (!Spawned) Spawned = Node::Create("spawned")->AddComponent<Recorder>("s");
    }
};

// Records nothing, so it can share a node with a Recorder without adding to the list.
class Quiet : public Component {};

class LifecycleTest : public testing::Test {
protected:
    // Clears only the call list, not the world. Tests that check RootCount count on starting
    // without leftover nodes.
    void SetUp() override { g_calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    Node::Create("a")->AddComponent<Recorder>("a");
    Engine::Step(1 / 60.f);
    Engine::Step(1 / 60.f);
    // Two hooks come from AddComponent itself, three from the first step and two from the second,
    // which has no Start: seven entries.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                         "a.LateUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateJoinsNextFrame) {
    auto* spawner = Node::Create("spawner")->AddComponent<Spawner>();
    Engine::Step(1 / 60.f);
    ASSERT_TRUE(spawner->Spawned);
    // Awake and OnEnable at once; Start and Update wait for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    Engine::Step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsReadEmptyAfter) {
    Node* node = Node::Create("n");
    Ref<Recorder> rec = node->AddComponent<Recorder>("n");
    Ref<Node> nodeRef = node;
    Engine::Step(1 / 60.f);
    g_calls.clear();
    node->Destroy();
    EXPECT_TRUE(rec);  // still there until the flush
    // The bool test and IsAlive disagree between request and flush: the object can still be
    // reached, but it is already marked. Destroying the node marks its components too, since only
    // the node was asked to go.
    EXPECT_FALSE(rec.IsAlive());
    Engine::Step(1 / 60.f);
    // Skipped by Update and LateUpdate, then disabled and destroyed at the flush.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"n.OnDisable", "n.OnDestroy"}));
    EXPECT_FALSE(rec);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(World::Instance().RootCount(), 0);
}

TEST_F(LifecycleTest, StaleHandleDoesNotResolveToSlotReuser) {
    Node* first = Node::Create("first");
    Ref<Node> stale = first;
    first->Destroy();
    Engine::Step(1 / 60.f);
    Node* second = Node::Create("second");  // may take the freed slot
    // If the slot was reused, a handle that stored the slot alone would now resolve to the second
    // node, so a handle must also tell successive occupants apart.
    EXPECT_FALSE(stale);
    EXPECT_EQ(Ref<Node>(second).Get(), second);
}

TEST_F(LifecycleTest, DeactivationCascadesAndReactivationEnablesWithoutNewStart) {
    Node* parent = Node::Create("p");
    Node* child = Node::Create("c", parent);
    child->AddComponent<Recorder>("c");
    Engine::Step(1 / 60.f);
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched by the parent's change. That is what lets the parent's
    // reactivation bring the child back without a call on the child.
    EXPECT_TRUE(child->ActiveSelf());
    Engine::Step(1 / 60.f);
    parent->SetActive(true);
    Engine::Step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivation) {
    Node* node = Node::Create("n");
    // The node must be inactive before the component is added; on an active node AddComponent
    // would run Awake at once.
    node->SetActive(false);
    node->AddComponent<Recorder>("n");
    EXPECT_TRUE(g_calls.empty());
    node->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    Node* node = Node::Create("n");
    node->SetActive(false);
    auto* rec = node->AddComponent<Recorder>("n");
    // Awake depends on the node being active, while OnEnable and Start also need the component
    // enabled. Activating the node therefore yields Awake alone, even after a full step.
    rec->SetEnabled(false);
    node->SetActive(true);
    Engine::Step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"n.Awake"}));
    rec->SetEnabled(true);
    Engine::Step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Start", "n.Update", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheNode) {
    Node* node = Node::Create("n");
    auto* rec = node->AddComponent<Recorder>("n");
    node->AddComponent<Quiet>();
    rec->Destroy();
    Engine::Step(1 / 60.f);
    EXPECT_EQ(node->ComponentCount(), 1);
    EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(node->GetComponent<Quiet>(), nullptr);
}

// Destroying from a destroy hook takes effect in the same flush.
class ChainDestroyer : public Component {
public:
    Ref<Node> Other;
    void OnDestroy() override {
        // A handle to a freed node reads false, so this hook can also run after the other node has
        // gone.
        if (Other) Other->Destroy();
    }
};

TEST_F(LifecycleTest, DestroyRequestedFromOnDestroyIsFlushedTheSameFrame) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    a->AddComponent<ChainDestroyer>()->Other = b;
    Ref<Node> bRef = b;
    // Only the first node is marked before the step. The second request arrives while the flush is
    // running, so the flush has to pick up requests made by its own hooks; otherwise one root
    // would remain.
    a->Destroy();
    Engine::Step(1 / 60.f);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(World::Instance().RootCount(), 0);
}

// During its Update, puts a recorder on a new child of a node already being destroyed, as a
// task instantiating into a pool's parent can.
class LateAdopter : public Component {
public:
    Ref<Node> Dying;
    void Update() override {
        // The bool test is deliberate: it stays true until the flush, whereas IsAlive would
        // already be false and no child would be added. Clearing the handle afterwards makes this
        // happen once.
        if (Dying) Node::Create("late", Dying.Get())->AddComponent<Recorder>("late");
        Dying = nullptr;
    }
};

TEST_F(LifecycleTest, AChildAddedToADyingNodeGoesWithItAndIsNeverStarted) {
    Node* dying = Node::Create("dying");
    Engine::Step(1 / 60.f);
    dying->Destroy();
    Node::Create("adopter")->AddComponent<LateAdopter>()->Dying = dying;
    Engine::Step(1 / 60.f);  // the child joins after the starts ran, and is freed at the flush
    Engine::Step(1 / 60.f);  // a start queue still holding it would touch freed memory here
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
    EXPECT_EQ(World::Instance().RootCount(), 1);
}

TEST_F(LifecycleTest, ResetFreesEverythingWithHooks) {
    Node* root = Node::Create("root");
    Node::Create("child", root)->AddComponent<Recorder>("c");
    // No step has run, so the child never started, yet the reset still pairs its Awake and
    // OnEnable with OnDisable and OnDestroy.
    Engine::ResetForTests();
    EXPECT_EQ(World::Instance().RootCount(), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
}

}  // namespace

namespace {

TEST(DestroyBatchTest, FreeingManySiblingsKeepsTheOthersInOrder) {
    Node* parent = Node::Create("parent");
    std::vector<Ref<Node>> kids;
    for (int i = 0; i < 10; ++i) kids.push_back(Node::Create(std::to_string(i), parent));
    for (int i = 0; i < 10; i += 2) kids[i]->Destroy();
    kids[1]->Destroy();
    Node::Create("newRootThenDestroyed")->Destroy();
    Engine::Step(1 / 60.f);
    // Kids 0, 2, 4, 6 and 8 go, then 1, which leaves 3, 5, 7 and 9 in their old order.
    ASSERT_EQ(parent->ChildCount(), 4);
    EXPECT_EQ(parent->Child(0)->Name(), "3");
    EXPECT_EQ(parent->Child(3)->Name(), "9");
    EXPECT_FALSE(kids[0]);
    EXPECT_TRUE(kids[3]);
    EXPECT_EQ(World::Instance().RootCount(), 1);
}

TEST(DestroyBatchTest, ChildAndParentDestroyedTogether) {
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    Node::Create("grandchild", child);
    // The child is requested on its own and again as part of its parent's subtree, so the flush
    // must cope with overlapping requests. ObjectCount also catches a leaked grandchild, which
    // RootCount would miss.
    child->Destroy();
    parent->Destroy();
    Engine::Step(1 / 60.f);
    EXPECT_EQ(World::Instance().RootCount(), 0);
    EXPECT_EQ(World::Instance().ObjectCount(), 0u);
}

}  // namespace
