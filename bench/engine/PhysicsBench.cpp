// Trigger contacts for 1,000 moving circles (radius 0.1 to 0.3) over a 20 × 20 area: the
// grid broad phase and the all-pairs reference side by side, on the same scene.
//
//   Physics/TriggerStep/<kind>: one frame = move every node, then PhysicsWorld::Step()
//                       (shapes from the nodes, pairs, begin/stay/end, dispatch)
//   Physics/MoveOnly:   the node moves alone, to subtract from the above
//   Physics/FindPairs/<kind>: the pair search alone on such moving shapes, no nodes
//   Physics/MonsterCrowd: 400 monsters on one spot around the tank (Monster–Monster off)
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/FrameStep.h"

using namespace engine;

namespace {

constexpr int kCircles = 1000;
constexpr float kHalfArea = 10.0f;

// Counts what it hears, so that dispatch reaches a real handler.
class ContactCounter : public Component {
public:
    int Events = 0;
    void OnTriggerEnter(Collider*) override { ++Events; }
    void OnTriggerStay(Collider*) override { ++Events; }
    void OnTriggerExit(Collider*) override { ++Events; }
};

struct Mover {
    Node* Body;
    Vec3 Velocity;
};

// The same seeded scene every time: positions, radii and velocities (up to 2 units/s).
std::vector<Mover> BuildScene() {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Mover> movers;
    for (int i = 0; i < kCircles; ++i) {
        Node* n = Node::Create("c");  // untagged: every pair may touch
        n->SetLocalPosition({(unit(rng) * 2 - 1) * kHalfArea, 0, (unit(rng) * 2 - 1) * kHalfArea});
        n->AddComponent<CircleCollider>()->Radius = 0.1f + unit(rng) * 0.2f;
        n->AddComponent<ContactCounter>();
        float a = unit(rng) * 2 * Pi, speed = unit(rng) * 2;
        movers.push_back({n, {std::cos(a) * speed, 0, std::sin(a) * speed}});
    }
    return movers;
}

// Straight lines, bouncing off the edges of the area.
void Move(std::vector<Mover>& movers) {
    for (Mover& m : movers) {
        Vec3 p = m.Body->LocalPosition() + m.Velocity * kFrame;
        if (p.x < -kHalfArea || p.x > kHalfArea) m.Velocity.x = -m.Velocity.x;
        if (p.z < -kHalfArea || p.z > kHalfArea) m.Velocity.z = -m.Velocity.z;
        m.Body->SetLocalPosition(p);
    }
}

void ReportStep(benchmark::State& state) {
    const PhysicsStepStats& s = PhysicsWorld::Instance().LastStepStats();
    state.counters["contacts"] = s.Contacts;
    state.counters["candidates"] = static_cast<double>(s.Candidates);
    state.counters["begins"] = s.Begins;
    state.counters["ends"] = s.Ends;
}

void TriggerStep(benchmark::State& state, BroadPhaseKind kind) {
    Engine::ResetForTests();
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SetBroadPhase(kind);
    std::vector<Mover> movers = BuildScene();
    for (int i = 0; i < 10; ++i) {  // warm: contacts and buffers in their steady state
        Move(movers);
        world.Step();
    }
    for (auto _ : state) {
        Move(movers);
        world.Step();
    }
    ReportStep(state);
    Engine::ResetForTests();
}

void BM_TriggerStep_Grid(benchmark::State& state) { TriggerStep(state, BroadPhaseKind::Grid); }
void BM_TriggerStep_AllPairs(benchmark::State& state) { TriggerStep(state, BroadPhaseKind::AllPairs); }

void BM_MoveOnly(benchmark::State& state) {
    Engine::ResetForTests();
    std::vector<Mover> movers = BuildScene();
    for (auto _ : state) {
        Move(movers);
        // The step reads every world position; so does this, to pay the same cache refresh.
        float sum = 0;
        for (Mover& m : movers) sum += m.Body->Position().x;
        benchmark::DoNotOptimize(sum);
    }
    Engine::ResetForTests();
}

void FindPairs(benchmark::State& state, BroadPhaseKind kind) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(0, 1);
    ContactFilter filter;
    std::vector<BroadPhaseItem> items;
    std::vector<Vec2> velocity;
    std::vector<float> radius;
    for (uint32_t i = 0; i < kCircles; ++i) {
        Vec2 p{(unit(rng) * 2 - 1) * kHalfArea, (unit(rng) * 2 - 1) * kHalfArea};
        radius.push_back(0.1f + unit(rng) * 0.2f);
        items.push_back({PlaneShape::Circle(p, radius.back()), i, 0});
        float a = unit(rng) * 2 * Pi, speed = unit(rng) * 2;
        velocity.push_back(Vec2{std::cos(a), std::sin(a)} * (speed * kFrame));
    }
    BroadPhase broad;
    broad.Kind = kind;
    std::vector<ItemPair> pairs;
    for (auto _ : state) {
        // The shapes move as in the step (a repeated scene would let branch predictors
        // learn it), outside the timing.
        state.PauseTiming();
        for (uint32_t i = 0; i < kCircles; ++i) {
            Vec2 p = items[i].Shape.Center + velocity[i];
            if (p.x < -kHalfArea || p.x > kHalfArea) velocity[i].x = -velocity[i].x;
            if (p.y < -kHalfArea || p.y > kHalfArea) velocity[i].y = -velocity[i].y;
            items[i].Shape = PlaneShape::Circle(p, radius[i]);
        }
        state.ResumeTiming();
        broad.FindPairs(items, filter, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["candidates"] = static_cast<double>(broad.LastCandidateCount());
}

void BM_FindPairs_Grid(benchmark::State& state) { FindPairs(state, BroadPhaseKind::Grid); }
void BM_FindPairs_AllPairs(benchmark::State& state) { FindPairs(state, BroadPhaseKind::AllPairs); }

// The fight's worst crowd: 400 monsters piled on the tank, a pickup zone, 100 bullets.
void BM_MonsterCrowd(benchmark::State& state) {
    Engine::ResetForTests();
    PhysicsWorld& world = PhysicsWorld::Instance();
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto add = [](const char* tag, Vec3 p, float r) {
        Node* n = Node::Create(tag);
        n->SetTag(tag);
        n->SetLocalPosition(p);
        n->AddComponent<CircleCollider>()->Radius = r;
        n->AddComponent<ContactCounter>();
    };
    add("Player", {0, 0, 0}, 0.2f);
    add("", {0, 0, 0}, 0.8f);  // the pickup zone
    for (int i = 0; i < 400; ++i) add("Monster", {unit(rng) * 0.5f, 0, unit(rng) * 0.5f}, 0.15f);
    for (int i = 0; i < 100; ++i) add("", {unit(rng) * 3, 0, unit(rng) * 2}, 0.1f);
    for (auto _ : state) world.Step();
    ReportStep(state);
    Engine::ResetForTests();
}

BENCHMARK(BM_TriggerStep_Grid)->Name("Physics/TriggerStep/Grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStep_AllPairs)->Name("Physics/TriggerStep/AllPairs")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveOnly)->Name("Physics/MoveOnly")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPairs_Grid)->Name("Physics/FindPairs/Grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPairs_AllPairs)->Name("Physics/FindPairs/AllPairs")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonsterCrowd)->Name("Physics/MonsterCrowd")->Unit(benchmark::kMicrosecond);

}  // namespace
