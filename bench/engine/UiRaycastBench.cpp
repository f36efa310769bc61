// What a pointer costs over a UI of N graphics at 1920 x 1080: a page with a header, a
// footer and a long scroll list behind a mask (eight entries show, the rest are scrolled
// away), each entry an image with three child images.
//   UiRaycast/Still/N     a raycast at a moving point, nothing in the UI changing;
//   UiRaycast/Changed/N   the same after one entry moved: what a raycast costs when
//                         the UI changed since the last one;
//   UiListFrame/N         a frame of the list: the list scrolls a step, the mouse moves
//                         four times (each a hover raycast), then the UI's draw list is
//                         prepared.
// Counters: graphics (in the tree), walks_per_op (UI tree walks per iteration).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiSetup.h"
#include "engine/ui/UiWalker.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr int GraphicsPerEntry = 4;
constexpr int Chrome = 22;  // background, header, footer and their buttons

Node* Box(Node* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at = {}) {
    Node* n = Node::Create(name, parent);
    RectTransform& rt = RectTransform::Of(*n);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return n;
}

struct ListScene {
    int Graphics = 0;
    Ref<ScrollRect> Scroll;
    Ref<Node> Content;
    Ref<Node> FirstEntry;
};

ListScene Build(int graphics) {
    Engine::ResetForTests();
    UiSetup::RegisterAll();
    UiDrawer::Install();
    Canvas::SetScreenSize({ScreenW, ScreenH});
    ListScene s;
    Node* root = Node::Create("Canvas");
    root->AddComponent<Canvas>()->Refresh();
    Node* page = Box(root, "Page", {0, 0}, {1, 1}, {0, 0});
    page->AddComponent<Image>();
    Node* header = Box(page, "Header", {0, 1}, {1, 1}, {0, 120}, {0, -60});
    header->AddComponent<Image>();
    Node* footer = Box(page, "Footer", {0, 0}, {1, 0}, {0, 120}, {0, 60});
    footer->AddComponent<Image>();
    for (int i = 0; i < (Chrome - 3) / 2; ++i) {
        Box(header, "Button", {0, 0.5f}, {0, 0.5f}, {90, 90}, {80.0f + 100 * i, 0})->AddComponent<Image>();
        Box(footer, "Button", {0, 0.5f}, {0, 0.5f}, {90, 90}, {80.0f + 100 * i, 0})->AddComponent<Image>();
    }
    Node* view = Box(page, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 800});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    int entries = std::max(1, (graphics - Chrome - 1) / GraphicsPerEntry);
    constexpr float Row = 100;
    Node* content = Box(view, "Content", {0, 1}, {1, 1}, {0, Row * entries});
    RectTransform::Of(*content).SetPivot({0.5f, 1});
    RectTransform::Of(*content).SetAnchoredPosition({0, 0});
    for (int i = 0; i < entries; ++i) {
        Node* entry = Box(content, "Entry", {0, 1}, {1, 1}, {-20, Row - 8}, {0, -Row * (i + 0.5f)});
        entry->AddComponent<Image>();
        Box(entry, "Icon", {0, 0.5f}, {0, 0.5f}, {80, 80}, {60, 0})->AddComponent<Image>();
        Box(entry, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 30})->AddComponent<Image>();
        Box(entry, "Mark", {1, 1}, {1, 1}, {30, 30}, {-20, -20})->AddComponent<Image>();
        if (i == 0) s.FirstEntry = entry;
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->Content = content;
    scroll->Horizontal = false;
    Engine::Run(2);
    s.Scroll = scroll;
    s.Content = content;
    s.Graphics = Chrome + 1 + entries * GraphicsPerEntry;
    return s;
}

// Points that sweep the list and the page, different every call.
Vec2 NextPoint() {
    static int i = 0;
    ++i;
    return {300.0f + static_cast<float>((i * 37) % 1300), 100.0f + static_cast<float>((i * 53) % 880)};
}

void Report(benchmark::State& state, const ListScene& s, uint64_t walksBefore) {
    state.counters["graphics"] = s.Graphics;
    state.counters["walks_per_op"] =
        static_cast<double>(UiWalker::WalkCount() - walksBefore) / static_cast<double>(state.iterations());
}

void BM_UiRaycastStill(benchmark::State& state) {
    ListScene s = Build(static_cast<int>(state.range(0)));
    EventSystem& events = EventSystem::Instance();
    uint64_t walks = UiWalker::WalkCount();
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(NextPoint()));
    Report(state, s, walks);
}
BENCHMARK(BM_UiRaycastStill)->Name("UiRaycast/Still")->Arg(150)->Arg(6000)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastChanged(benchmark::State& state) {
    ListScene s = Build(static_cast<int>(state.range(0)));
    EventSystem& events = EventSystem::Instance();
    RectTransform& entry = RectTransform::Of(*s.FirstEntry);
    Vec2 home = entry.AnchoredPosition();
    float nudge = 1;
    uint64_t walks = UiWalker::WalkCount();
    for (auto _ : state) {
        nudge = -nudge;
        entry.SetAnchoredPosition(home + Vec2{nudge, 0});
        benchmark::DoNotOptimize(events.Raycast(NextPoint()));
    }
    Report(state, s, walks);
}
BENCHMARK(BM_UiRaycastChanged)->Name("UiRaycast/Changed")->Arg(150)->Arg(6000)->Unit(benchmark::kMicrosecond);

void BM_UiListFrame(benchmark::State& state) {
    ListScene s = Build(static_cast<int>(state.range(0)));
    float step = 0.002f, at = 1;
    uint64_t walks = UiWalker::WalkCount();
    for (auto _ : state) {
        at -= step;
        if (at < 0.5f || at > 1) step = -step;
        s.Scroll->SetNormalizedPosition({0, at});
        for (int i = 0; i < 4; ++i) {
            Vec2 p = NextPoint();
            Input::QueuePointer({0, PointerPhase::Move, {p.x, ScreenH - p.y}});
        }
        Input::BeginFrame();
        Engine::Step(1 / 60.0f);
        benchmark::DoNotOptimize(Renderer::Instance().Prepare(ScreenW, ScreenH).Batches.size());
    }
    Report(state, s, walks);
    state.counters["quads"] = Renderer::Instance().Stats().Quads;
}
BENCHMARK(BM_UiListFrame)->Name("UiListFrame")->Arg(150)->Arg(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
