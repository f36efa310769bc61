// The light chaser: one light runs around the children, slows down, and stops on a target
// only once its steps are slow enough.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "framework/ui/LmFruitMachine.h"

namespace {

using engine::Node;

constexpr float SpinDt = 1 / 60.0f;

class LmFruitMachineTest : public testing::Test {
protected:
    LmFruitMachine* Machine = nullptr;
    std::vector<Node*> Lights;

    void Make(int count) {
        Node* root = Node::Create("Machine");
        for (int i = 0; i < count; ++i) {
            Node* slot = Node::Create("Slot" + std::to_string(i), root);
            Node* light = Node::Create("Light", slot);
            light->SetActive(i == 0);
            slot->AddComponent<LmFruitItem>()->lightObj = light;
            Lights.push_back(light);
        }
        Machine = root->AddComponent<LmFruitMachine>();
        engine::Engine::Step(SpinDt);  // Start takes the lights
    }
    int LitCount() const {
        int lit = 0;
        for (Node* l : Lights) lit += l->ActiveSelf() ? 1 : 0;
        return lit;
    }
    // Runs until the machine stops (at most `limit` seconds); the time it took.
    double RunToStop(double limit = 20) {
        double start = engine::Time::TimeSinceStart();
        while (Machine->IsPicking() && engine::Time::TimeSinceStart() - start < limit) engine::Engine::Step(SpinDt);
        return engine::Time::TimeSinceStart() - start;
    }
};

TEST_F(LmFruitMachineTest, TenLightsStopOnTheTargetOnlyOnceStepsAreSlow) {
    Make(10);
    Machine->StartPicking({0});
    double took = RunToStop();
    EXPECT_FALSE(Machine->IsPicking());
    EXPECT_EQ(Machine->CurIdx(), 0);
    EXPECT_TRUE(Lights[0]->ActiveSelf());
    EXPECT_EQ(LitCount(), 1);
    EXPECT_GE(Machine->CurSpd(), 0.2f);
    // Steps reach 0.2 s after about 3.3 s; a lap at the slowest takes 3 s at most.
    EXPECT_GE(took, 3.2);
    EXPECT_LE(took, 3.4 + 3.0 + SpinDt);
    engine::Engine::Run(120, SpinDt);
    EXPECT_EQ(Machine->CurIdx(), 0) << "a stopped machine stays where it is";
}

TEST_F(LmFruitMachineTest, ASecondStartWhilePickingIsIgnored) {
    Make(10);
    Machine->StartPicking({7});
    engine::Engine::Run(60, SpinDt);
    Machine->StartPicking({3});
    RunToStop();
    EXPECT_EQ(Machine->CurIdx(), 7);
    EXPECT_EQ(LitCount(), 1);
    // Once stopped it can run again, from where it stands.
    Machine->StartPicking({3});
    EXPECT_FLOAT_EQ(Machine->CurSpd(), Machine->maxSpd);
    RunToStop();
    EXPECT_EQ(Machine->CurIdx(), 3);
}

TEST_F(LmFruitMachineTest, FrozenTimeHoldsTheLightsStill) {
    Make(6);
    Machine->StartPicking({2});
    engine::Time::SetTimeScale(0);
    engine::Engine::Run(120, SpinDt);
    EXPECT_EQ(Machine->CurIdx(), 0);
    EXPECT_TRUE(Machine->IsPicking());
    engine::Time::SetTimeScale(1);
    engine::Engine::Run(3, SpinDt);
    EXPECT_NE(Machine->CurIdx(), 0);
}

}  // namespace
