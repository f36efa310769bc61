// The frame loop's own cost per behaviour: Engine::Step over N active nodes that each
// carry one component whose Update does a trivial amount of work. Target: <= 100 ns per
// component per frame at N = 2,000 (counter "per_component").
//
//   FrameLoop/Flat/N:          N root nodes, each component moves its own node
//   FrameLoop/FlatRead/N:      the same, each component also reading its world position
//                              (a root's world transform is its local one)
//   FrameLoop/UnderParent/N:   N children of one parent that moves every frame; each
//                              component moves its node and reads its world position,
//                              so every read recomputes a transform the parent dirtied
//   FrameLoop/UnderStillParent/N: the same with a parent that stays put: the cost of the
//                              dirty marking itself, by difference with the above
//   FrameLoop/DestroyAll/N:    the frame in which all N children of one parent are destroyed
//                              (a wave of monsters cleared at once); "per_component" is
//                              the frame's cost per destroyed node
//   FrameLoop/Empty:           a frame with nothing in it: the fixed cost of the phases
//   DirectUpdates/N:           the same N Updates called from a plain vector, no engine:
//                              the floor that dispatch through the world is measured against
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "support/FrameStep.h"

using namespace engine;

namespace {

// Moves its node a little along X and Z: one local read, one local write (which marks
// the node's world transform dirty).
class Drift : public Component {
public:
    Vec3 Velocity{0.5f, 0, 0.25f};
    void Update() override { GetNode()->SetLocalPosition(GetNode()->LocalPosition() + Velocity * kFrame); }
};

// Drift plus a read of the world position, as a monster checking its distance to the tank.
class DriftAndRead : public Drift {
public:
    float Sink = 0;
    void Update() override {
        Drift::Update();
        Sink += GetNode()->Position().x;
    }
};

void ReportPerComponent(benchmark::State& state, int components) {
    // Seconds per (component x frame), printed with an SI prefix (e.g. "25n" = 25 ns).
    state.counters["per_component"] = benchmark::Counter(
        static_cast<double>(components), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class Behaviour>
void FrameLoopFlat(benchmark::State& state) {
    Engine::ResetForTests();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) Node::Create("n")->AddComponent<Behaviour>();
    Engine::Step(kFrame);  // Start runs in the first frame; measure steady frames only
    for (auto _ : state) Engine::Step(kFrame);
    ReportPerComponent(state, n);
    Engine::ResetForTests();
}
BENCHMARK(FrameLoopFlat<Drift>)->Name("FrameLoop/Flat")->Arg(2000)->Arg(20000);
BENCHMARK(FrameLoopFlat<DriftAndRead>)->Name("FrameLoop/FlatRead")->Arg(2000)->Arg(20000);

void FrameLoopUnderParent(benchmark::State& state, bool parentMoves) {
    Engine::ResetForTests();
    const int n = static_cast<int>(state.range(0));
    Node* parent = Node::Create("parent");
    if (parentMoves) parent->AddComponent<Drift>();
    std::vector<DriftAndRead*> children;
    for (int i = 0; i < n; ++i) children.push_back(Node::Create("c", parent)->AddComponent<DriftAndRead>());
    Engine::Step(kFrame);
    for (auto _ : state) Engine::Step(kFrame);
    float sink = 0;
    for (auto* c : children) sink += c->Sink;
    benchmark::DoNotOptimize(sink);
    ReportPerComponent(state, n);
    Engine::ResetForTests();
}
BENCHMARK_CAPTURE(FrameLoopUnderParent, Moving, true)->Name("FrameLoop/UnderParent")->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(FrameLoopUnderParent, Still, false)->Name("FrameLoop/UnderStillParent")->Arg(2000)->Arg(20000);

void FrameLoopDestroyAll(benchmark::State& state) {
    Engine::ResetForTests();
    const int n = static_cast<int>(state.range(0));
    Node* parent = Node::Create("parent");
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Node*> children;
        for (int i = 0; i < n; ++i) {
            children.push_back(Node::Create("c", parent));
            children.back()->AddComponent<Drift>();
        }
        Engine::Step(kFrame);
        for (Node* c : children) c->Destroy();
        state.ResumeTiming();
        Engine::Step(kFrame);
    }
    ReportPerComponent(state, n);
    Engine::ResetForTests();
}
BENCHMARK(FrameLoopDestroyAll)->Name("FrameLoop/DestroyAll")->Arg(400)->Arg(2000)->Unit(benchmark::kMicrosecond);

void FrameLoopEmpty(benchmark::State& state) {
    Engine::ResetForTests();
    for (auto _ : state) Engine::Step(kFrame);
    Engine::ResetForTests();
}
BENCHMARK(FrameLoopEmpty)->Name("FrameLoop/Empty");

// The same components and nodes, their Updates called straight from a vector.
void DirectUpdates(benchmark::State& state) {
    Engine::ResetForTests();
    const int n = static_cast<int>(state.range(0));
    std::vector<Component*> list;
    for (int i = 0; i < n; ++i) list.push_back(Node::Create("n")->AddComponent<Drift>());
    for (auto _ : state)
        for (Component* c : list) c->Update();
    ReportPerComponent(state, n);
    Engine::ResetForTests();
}
BENCHMARK(DirectUpdates)->Arg(2000)->Arg(20000);

}  // namespace
