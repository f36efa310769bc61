// One frame of a 100-entry virtual list while a finger drags it up and down, at 1920 x 1080:
//   BM_ScrollingListFrame          the frame loop (input, pointer events, scroll view,
//                                  recycling, layout) with one drag step per frame;
//   BM_ScrollingListFrameAndDraw   the same plus preparing the UI's draw list.
// Counters: entries (live entry nodes), created (nodes made during the timed frames: must
// stay 0, entries are recycled), walks_per_frame (UI tree walks: one for a frame that
// moves the list, which its drawing and the next frame's pointer events share).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiSetup.h"
#include "engine/ui/UiWalker.h"
#include "framework/ui/LmUiSetup.h"
#include "framework/ui/LmVirtualList.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr int Finger = 1;

// An entry that sets its label colour from the data, as a page's entry would fill texts.
class BenchItem : public LmVirtualListItem {
public:
    void UpdateData(LmVirtualList&, const std::any& data) override {
        if (!_icon) _icon = GetNode()->Find("Icon")->GetComponent<Image>();
        float v = static_cast<float>(std::any_cast<int>(data) % 10) / 10;
        _icon->Tint = {v, 1 - v, 0.5f, 1};
    }

private:
    Image* _icon = nullptr;  // a child of this entry's own node: lives exactly as long
};

struct Scene {
    Ref<LmVirtualList> List;
    Ref<Node> Content;
    float FingerY = 0;
    float Step = 14;
};

Node* Box(Node* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    Node* n = Node::Create(name, parent);
    RectTransform& rt = RectTransform::Of(*n);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(size);
    return n;
}

Scene& Build() {
    static std::unique_ptr<Scene> scene;
    if (scene) return *scene;
    scene = std::make_unique<Scene>();
    Engine::ResetForTests();
    UiSetup::RegisterAll();
    LmUiSetup::Register();
    ComponentRegistry::Register<BenchItem>("BenchItem").Base("LmVirtualListItem");
    UiDrawer::Install();
    Canvas::SetScreenSize({Width, Height});
    std::vector<uint8_t> white(16 * 16 * 4, 255);
    TextureId tex = TextureStore::Instance().Create(16, 16, white.data());
    SpritePtr sprite = Sprite::Create(tex, Rect{0, 0, 16, 16});

    Node* root = Node::Create("Canvas");
    root->AddComponent<Canvas>()->Refresh();
    // A page behind the list, as the hub's pages have: a background and a few panels.
    Node* page = Box(root, "Page", {0, 0}, {1, 1}, {0, 0});
    page->AddComponent<Image>()->SetSprite(sprite);
    for (int i = 0; i < 12; ++i) Box(page, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80})->AddComponent<Image>();
    Node* listNode = Box(page, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 800});
    Node* viewport = Box(listNode, "Viewport", {0, 0}, {1, 1}, {0, 0});
    viewport->AddComponent<Image>();
    viewport->AddComponent<RectMask>();
    Node* content = Box(viewport, "Content", {0.5f, 1}, {0.5f, 1}, {900, 0});
    auto* scroll = listNode->AddComponent<ScrollRect>();
    scroll->Content = content;
    scroll->Viewport = viewport;
    scroll->Horizontal = false;
    auto* list = listNode->AddComponent<LmVirtualList>();
    list->spacing = {0, 12};
    list->padding = {10, 10, 10, 10};
    nlohmann::json entry = {
        {"rect", {{"sizeDelta", {880, 120}}}},
        {"components", {{{"type", "Image"}}, {{"type", "BenchItem"}}}},
        {"children",
         {{{"name", "Icon"}, {"rect", {{"anchor", {0, 0.5}}, {"sizeDelta", {100, 100}}}}, {"components", {{{"type", "Image"}}}}},
          {{"name", "Bar"}, {"rect", {{"anchor", {0.6, 0.5}}, {"sizeDelta", {400, 30}}}}, {"components", {{{"type", "Image"}}}}},
          {{"name", "Mark"}, {"rect", {{"anchor", {1, 1}}, {"sizeDelta", {30, 30}}}}, {"components", {{{"type", "Image"}}}}}}}};
    list->SetItemTemplate(Template::Parse(entry.dump(), "BenchEntry"));
    std::vector<std::any> data;
    for (int i = 0; i < 100; ++i) data.emplace_back(i);
    list->Init(data);
    Engine::Run(2);
    scene->List = list;
    scene->Content = content;
    // Press in the middle of the list (target pixels, y down) and start dragging.
    scene->FingerY = Height / 2.0f;
    Input::QueuePointer({Finger, PointerPhase::Down, {Width / 2.0f, scene->FingerY}});
    Input::BeginFrame();
    Engine::Step(1 / 60.0f);
    return *scene;
}

// One drag step (up until the list has shown about half of itself, then back down).
void DragFrame(Scene& s) {
    float next = s.FingerY - s.Step;
    if (next < -5000 || next > Height / 2.0f) s.Step = -s.Step, next = s.FingerY - s.Step;
    s.FingerY = next;
    Input::QueuePointer({Finger, PointerPhase::Move, {Width / 2.0f, s.FingerY}});
    Input::BeginFrame();
    Engine::Step(1 / 60.0f);
}

void Report(benchmark::State& state, Scene& s, size_t objectsBefore, uint64_t walksBefore) {
    state.counters["entries"] = static_cast<double>(s.List->Items.size());
    state.counters["created"] = static_cast<double>(World::Instance().ObjectCount()) - static_cast<double>(objectsBefore);
    state.counters["walks_per_frame"] =
        static_cast<double>(UiWalker::WalkCount() - walksBefore) / static_cast<double>(state.iterations());
    state.counters["first_shown"] = s.List->Items.front()->DataIdx;
}

void BM_ScrollingListFrame(benchmark::State& state) {
    Scene& s = Build();
    size_t objects = World::Instance().ObjectCount();
    uint64_t walks = UiWalker::WalkCount();
    for (auto _ : state) DragFrame(s);
    Report(state, s, objects, walks);
}
BENCHMARK(BM_ScrollingListFrame)->Unit(benchmark::kMicrosecond);

void BM_ScrollingListFrameAndDraw(benchmark::State& state) {
    Scene& s = Build();
    size_t objects = World::Instance().ObjectCount();
    uint64_t walks = UiWalker::WalkCount();
    for (auto _ : state) {
        DragFrame(s);
        benchmark::DoNotOptimize(Renderer::Instance().Prepare(Width, Height).Batches.size());
    }
    Report(state, s, objects, walks);
    state.counters["quads"] = Renderer::Instance().Stats().Quads;
}
BENCHMARK(BM_ScrollingListFrameAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
