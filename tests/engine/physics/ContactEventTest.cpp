#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerLog.h"

using namespace engine;
using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

void Frame() { Engine::Step(1.0f / 60.0f); }

class ContactEvents : public testing::Test {
protected:
    void SetUp() override { TakeLines(); }
};

TEST_F(ContactEvents, BeginStayEndFollowTheOverlap) {
    MakeCircle("a", 0, 0, 0.5f);
    Node* b = MakeCircle("b", 3, 0, 0.5f);
    Frame();
    EXPECT_EQ(TakeLines(), Lines{});
    b->SetLocalPosition({0.9f, 0, 0});
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a enter b", "b enter a"}));
    Frame();
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a stay b", "b stay a", "a stay b", "b stay a"}));
    b->SetLocalPosition({1.2f, 0, 0});
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a exit b", "b exit a"}));
    Frame();
    EXPECT_EQ(TakeLines(), Lines{});
    EXPECT_EQ(PhysicsWorld::Instance().ContactCount(), 0);
}

TEST_F(ContactEvents, ColliderAddedDuringAFrameJoinsAtTheNextStep) {
    MakeCircle("a", 0, 0, 0.5f);
    Frame();
    MakeCircle("b", 0.2f, 0, 0.5f);  // after this frame's step
    EXPECT_EQ(TakeLines(), Lines{});
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a enter b", "b enter a"}));
}

// Runs one action in its next Update, the way game code withdraws colliders.
class Director : public Component {
public:
    std::function<void()> Action;
    void Update() override {
        if (Action) std::exchange(Action, nullptr)();
    }
};

// How one side stops taking part. The side still taking part must get exactly one
// exit, at the next step, naming the other collider while it exists and nullptr once it
// was freed; the withdrawn side's components hear it only if they still run.
enum class Withdraw { DeactivateNode, DisableCollider, DestroyNode, DestroyCollider, DeactivateParent };

struct WithdrawCase {
    const char* Name;
    Withdraw How;
    bool WithdrawFirst;  // the earlier-registered side withdraws (the one under `holder`)
    bool BetweenFrames;  // before the frame's step, as UI events are: freed only at its end
    Lines Expected;
};

class WithdrawalEndsContact : public testing::TestWithParam<WithdrawCase> {};

TEST_P(WithdrawalEndsContact, GivesOneExitToTheSideStillTakingPart) {
    const WithdrawCase& c = GetParam();
    TakeLines();
    auto* director = Node::Create("director")->AddComponent<Director>();
    Node* holder = Node::Create("holder");
    Node* first = MakeCircle("first", 0, 0, 0.5f);
    first->SetParent(holder);
    Node* second = MakeCircle("second", 0.5f, 0, 0.5f);
    Frame();
    ASSERT_EQ(TakeLines(), (Lines{"first enter second", "second enter first"}));

    Node* gone = c.WithdrawFirst ? first : second;
    auto withdraw = [&c, gone, holder] {
        switch (c.How) {
            case Withdraw::DeactivateNode: gone->SetActive(false); break;
            case Withdraw::DisableCollider: gone->GetComponent<CircleCollider>()->SetEnabled(false); break;
            case Withdraw::DestroyNode: gone->Destroy(); break;
            case Withdraw::DestroyCollider: gone->GetComponent<CircleCollider>()->Destroy(); break;
            case Withdraw::DeactivateParent: holder->SetActive(false); break;
        }
    };
    if (c.BetweenFrames) {
        withdraw();
        EXPECT_EQ(TakeLines(), Lines{}) << "no callback outside the step";
    } else {
        director->Action = withdraw;
        Frame();
        EXPECT_EQ(TakeLines(), (Lines{"first stay second", "second stay first"}));
    }
    Frame();
    EXPECT_EQ(TakeLines(), c.Expected);
    Frame();
    Frame();
    EXPECT_EQ(TakeLines(), Lines{});
    EXPECT_EQ(PhysicsWorld::Instance().ContactCount(), 0);
}

const WithdrawCase kWithdrawCases[] = {
    {"DeactivateFirst", Withdraw::DeactivateNode, true, false, {"second exit first"}},
    {"DeactivateSecond", Withdraw::DeactivateNode, false, false, {"first exit second"}},
    {"DeactivateFirstsParent", Withdraw::DeactivateParent, true, false, {"second exit first"}},
    {"DisableFirst", Withdraw::DisableCollider, true, false, {"first exit second", "second exit first"}},
    {"DisableSecond", Withdraw::DisableCollider, false, false, {"first exit second", "second exit first"}},
    {"DestroyFirst", Withdraw::DestroyNode, true, false, {"second exit null"}},
    {"DestroySecond", Withdraw::DestroyNode, false, false, {"first exit null"}},
    {"DestroyFirstCollider", Withdraw::DestroyCollider, true, false, {"first exit second", "second exit null"}},
    {"DestroySecondCollider", Withdraw::DestroyCollider, false, false, {"first exit null", "second exit first"}},
    {"DestroyFirstBeforeTheStep", Withdraw::DestroyNode, true, true, {"second exit first"}},
    {"DeactivateSecondBeforeTheStep", Withdraw::DeactivateNode, false, true, {"first exit second"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WithdrawalEndsContact, testing::ValuesIn(kWithdrawCases),
                         [](const testing::TestParamInfo<WithdrawCase>& info) { return info.param.Name; });

TEST_F(ContactEvents, BothSidesWithdrawingGivesNoExitAtAll) {
    Node* a = MakeCircle("a", 0, 0, 0.5f);
    Node* b = MakeCircle("b", 0.5f, 0, 0.5f);
    Frame();
    TakeLines();
    a->SetActive(false);
    b->Destroy();
    Frame();
    a->SetActive(true);
    Frame();
    EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(ContactEvents, TurningOffAndOnWithinAFrameGivesExitThenANewBegin) {
    Node* a = MakeCircle("a", 0, 0, 0.5f);
    MakeCircle("b", 0.5f, 0, 0.5f);
    Frame();
    TakeLines();
    a->SetActive(false);  // a pooled object returned and taken again at once
    a->SetActive(true);
    Frame();
    // Exits of the old registration first; a now registers after b.
    EXPECT_EQ(TakeLines(), (Lines{"a exit b", "b exit a", "b enter a", "a enter b"}));
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"b stay a", "a stay b"}));
}

TEST_F(ContactEvents, PausedWorldReportsNothingAndResumesWithStays) {
    MakeCircle("a", 0, 0, 0.5f);
    Node* b = MakeCircle("b", 0.5f, 0, 0.5f);
    Node* c = MakeCircle("c", 5, 0, 0.5f);
    Frame();
    TakeLines();
    Time::SetTimeScale(0);
    Frame();
    Frame();
    c->SetLocalPosition({-0.6f, 0, 0});  // begins touching a while paused
    Frame();
    EXPECT_EQ(TakeLines(), Lines{});
    Time::SetTimeScale(1);
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a enter c", "c enter a", "a stay b", "b stay a"}));
    Time::SetTimeScale(0);
    b->SetActive(false);
    Frame();
    EXPECT_EQ(TakeLines(), Lines{});
    Time::SetTimeScale(0.5f);
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a exit b", "a stay c", "c stay a"}));
}

// The dispatch order: every exit, then every begin, then every stay; pairs by the
// registration order of their colliders, the earlier side first.
TEST_F(ContactEvents, DispatchOrderIsExitsThenBeginsThenStaysByRegistration) {
    MakeCircle("d", 0, 0, 0.5f);
    Node* c = MakeCircle("c", 0.5f, 0, 0.5f);
    Node* b = MakeCircle("b", 5, 0, 0.5f);
    MakeCircle("a", 0, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"d enter c", "c enter d", "d enter a", "a enter d", "c enter a", "a enter c"}));
    b->SetLocalPosition({0.25f, 0.25f, 0});
    c->SetLocalPosition({1.5f, 0, 0});  // leaves d and a, does not reach b
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"d exit c", "c exit d", "c exit a", "a exit c", "d enter b", "b enter d",
                                  "b enter a", "a enter b", "d stay a", "a stay d"}));
}

// Deletes or deactivates nodes from inside its hooks.
class Saboteur : public Component {
public:
    Ref<Node> DeactivateOnEnter;
    Ref<Node> DestroyOnEnter;
    void OnTriggerEnter(Collider*) override {
        if (DeactivateOnEnter) DeactivateOnEnter->SetActive(false);
        if (DestroyOnEnter) DestroyOnEnter->Destroy();
    }
};

TEST_F(ContactEvents, SideThatWithdrawsMidDispatchSkipsItsLaterPairsAndStaysBalanced) {
    // A piercing bullet that ends on its first hit: two monsters touch it in one step.
    Node* bullet = MakeCircle("bullet", 0, 0, 0.5f);
    bullet->AddComponent<Saboteur>()->DeactivateOnEnter = bullet;
    MakeCircle("m1", 0.5f, 0, 0.3f, "Monster");
    MakeCircle("m2", -0.5f, 0, 0.3f, "Monster");
    Frame();
    // m1 hears of the begun contact; m2's pair came up after the bullet had gone.
    EXPECT_EQ(TakeLines(), (Lines{"bullet enter m1", "m1 enter bullet"}));
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"m1 exit bullet"}));
    Frame();
    EXPECT_EQ(TakeLines(), Lines{});
}

TEST_F(ContactEvents, OtherDestroyedMidDispatchIsFreedBeforeItsExit) {
    Node* a = MakeCircle("a", 0, 0, 0.5f);
    Node* b = MakeCircle("b", 0.5f, 0, 0.5f);
    a->AddComponent<Saboteur>()->DestroyOnEnter = b;
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a enter b"}));
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a exit null"}));
}

// A collider enabled inside a contact hook must not take part in the step it came from.
class Spawner : public Component {
public:
    void OnTriggerEnter(Collider*) override {
        if (!_done) MakeCircle("spawned", 0, 0, 0.5f);
        _done = true;
    }

private:
    bool _done = false;
};

TEST_F(ContactEvents, ColliderEnabledInsideAHookWaitsForTheNextStep) {
    MakeCircle("a", 0, 0, 0.5f)->AddComponent<Spawner>();
    MakeCircle("b", 0.5f, 0, 0.5f);
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a enter b", "b enter a"}));
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a enter spawned", "spawned enter a", "b enter spawned", "spawned enter b",
                                  "a stay b", "b stay a"}));
}

TEST_F(ContactEvents, DeliveredToEveryRunningComponentOfTheNode) {
    Node* a = MakeCircle("a", 0, 0, 0.5f);
    a->AddComponent<TriggerLog>("#2");
    a->AddComponent<TriggerLog>("#3")->SetEnabled(false);
    MakeCircle("b", 0.5f, 0, 0.5f);
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a enter b", "a#2 enter b", "b enter a"}));
}

struct DeafHelper : Component {};

// Only the components that hear contacts are walked, in component order, and the list
// follows components that are freed or added later.
TEST_F(ContactEvents, HearersKeepComponentOrderAsComponentsComeAndGo) {
    Node* a = MakeCircle("a", 0, 0, 0.5f);
    a->AddComponent<DeafHelper>();
    auto* second = a->AddComponent<TriggerLog>("#2");
    a->AddComponent<DeafHelper>();
    a->AddComponent<TriggerLog>("#3");
    MakeCircle("b", 0.5f, 0, 0.5f);
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a enter b", "a#2 enter b", "a#3 enter b", "b enter a"}));
    second->Destroy();
    Frame();  // freed at the end of this frame
    TakeLines();
    a->AddComponent<TriggerLog>("#4");
    Frame();
    EXPECT_EQ(TakeLines(), (Lines{"a stay b", "a#3 stay b", "a#4 stay b", "b stay a"}));
}

TEST_F(ContactEvents, CollidersOfOneNodeNeverTouchButParentAndChildDo) {
    Node* parent = MakeCircle("parent", 0, 0, 0.5f);
    parent->AddComponent<BoxCollider>();
    Node* child = Node::Create("child", parent);
    child->AddComponent<CircleCollider>()->Radius = 0.1f;
    child->AddComponent<TriggerLog>();
    Frame();
    // Two colliders on the parent: two contacts with the child, none with each other.
    EXPECT_EQ(TakeLines(), (Lines{"parent enter child", "child enter parent", "parent enter child",
                                  "child enter parent"}));
}

}  // namespace
