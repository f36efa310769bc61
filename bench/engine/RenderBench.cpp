// A crowded frame at 1280 x 720: 1,000 world sprites (800 monsters of 16 px, i.e. half a
// unit or 100 screen pixels, and 200 rotated bullets of 8 px) from two atlases, 300 glyphs of UI text and 40 UI images from a UI atlas.
//   BM_RenderPrepare        CPU time to collect, cull, sort and batch the frame, with the
//                           draw calls and texture switches it ends up with;
//   BM_WindowFrame          the whole frame in a real window (needs DISPLAY, e.g. Xvfb),
//                           ours (ours_ms) beside a minimal loop drawing the same quads
//                           with one prebuilt SDL_RenderGeometry per texture (minimal_ms),
//                           frame for frame in the same run, and their ratio;
//   BM_HeadlessScreenshot   the software renderer drawing the frame offscreen and writing
//                           the PNG, as the screenshot command does.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <memory>
#include <random>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/backend/sdl/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureStore.h"
#include "support/BenchWindow.h"

using namespace engine;

namespace {

constexpr int Width = 1280, Height = 720;

// Pixel-art-like content: flat 4 x 4 blocks of colour with transparent holes, so the
// screenshot's PNG compresses like a game frame rather than like noise.
TextureId Atlas(uint32_t seed, int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    std::mt19937 rng(seed);
    for (int by = 0; by < size; by += 4)
        for (int bx = 0; bx < size; bx += 4) {
            uint32_t c = rng();
            bool hole = c % 7 == 0;
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x) {
                    uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
                    p[0] = static_cast<uint8_t>(c >> 8), p[1] = static_cast<uint8_t>(c >> 16);
                    p[2] = static_cast<uint8_t>(c >> 24), p[3] = hole ? 0 : 255;
                }
        }
    return TextureStore::Instance().Create(size, size, std::move(px));
}

struct Scene {
    TextureId Ui;
    std::vector<TextLayout> Texts;
};

// Built once per process: the world lives in the engine's singletons.
Scene& Crowd() {
    static std::unique_ptr<Scene> scene;
    if (scene) return *scene;
    scene = std::make_unique<Scene>();
    Engine::ResetForTests();
    Camera::Main().Reset();
    TextureId monsters = Atlas(1, 512), bullets = Atlas(2, 256);
    std::vector<SpritePtr> monsterFrames, bulletFrames;
    for (int i = 0; i < 16; ++i) {
        monsterFrames.push_back(Sprite::Create(monsters, Rect{(i % 4) * 128.0f, (i / 4) * 128.0f, 16, 16}));
        bulletFrames.push_back(Sprite::Create(bullets, Rect{(i % 4) * 64.0f, (i / 4) * 64.0f, 8, 8}));
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.4f, 3.4f), z(-2.0f, 2.0f), angle(0, 360);
    for (int i = 0; i < 1000; ++i) {
        bool rotated = i >= 800;  // bullets fly in every direction
        Node* n = Node::Create(rotated ? "bullet" : "monster");
        n->SetPosition({x(rng), 0, z(rng)});
        if (rotated) n->SetEulerAngles({0, angle(rng), 0});
        auto* r = n->AddComponent<SpriteRenderer>();
        r->SetSprite(rotated ? bulletFrames[i % 16] : monsterFrames[i % 16]);
        r->SetSortingOrder(rotated ? 2 : 1);
        r->SetFlipX(i % 2 == 0);
    }
    scene->Ui = Atlas(3, 512);
    TextStyle style;
    style.Size = 28;
    for (int i = 0; i < 10; ++i) scene->Texts.push_back(TextLayout::Build("等级 12 金币 3456 击杀 789 时间 10:4" + std::to_string(i) + " 分数 987654", style));
    Renderer::Instance().AddProducer(RenderPass::Ui, [ui = scene->Ui, texts = &scene->Texts](DrawList& list) {
        for (int i = 0; i < 40; ++i) {
            Rect uv{(i % 8) / 8.0f, (i / 8) / 8.0f, 1 / 8.0f, 1 / 8.0f};
            list.AddRect(ui, {DrawLayer::Ui, 0}, {20.0f + (i % 10) * 120, 500.0f + (i / 10) * 50, 100, 40}, uv,
                         Color::White());
        }
        for (size_t t = 0; t < texts->size(); ++t)
            (*texts)[t].AppendTo(list, Affine2::Translate({20, 20 + 40.0f * t}), {DrawLayer::Ui, 1});
    });
    return *scene;
}

void Report(benchmark::State& state) {
    const RenderStats& s = Renderer::Instance().Stats();
    state.counters["quads"] = s.Quads;
    state.counters["draw_calls"] = s.Batches;
    state.counters["texture_switches"] = s.TextureSwitches;
    state.counters["prepare_ms"] = s.PrepareMs;
}

void BM_RenderPrepare(benchmark::State& state) {
    Crowd();
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::Instance().Prepare(Width, Height).Batches.size());
    Report(state);
}
BENCHMARK(BM_RenderPrepare)->Unit(benchmark::kMillisecond);

bench::BenchWindow* OpenWindow() {
    static std::unique_ptr<bench::BenchWindow> window;
    if (!window) window = std::make_unique<bench::BenchWindow>("RenderBench", Width, Height);
    return window->Ren ? window.get() : nullptr;
}

// The same quads as the renderer's frame, grouped by texture once, in the frame's order:
// the least any renderer could hand SDL for this frame.
struct MinimalLoop {
    std::vector<SDL_Texture*> Textures;
    std::vector<std::pair<std::vector<SDL_Vertex>, std::vector<int>>> Groups;
    MinimalLoop(SDL_Renderer* ren, const RenderFrame& frame) {
        std::map<uint32_t, size_t> groupOf;
        for (const DrawBatch& b : frame.Batches) {
            if (!groupOf.count(b.Texture.Value)) {
                const TextureData* d = TextureStore::Instance().Get(b.Texture);
                SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, d->Width,
                                                   d->Height);
                SDL_UpdateTexture(t, nullptr, d->Rgba.data(), d->Width * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, d->Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                groupOf[b.Texture.Value] = Groups.size();
                Textures.push_back(t);
                Groups.emplace_back();
            }
            auto& g = Groups[groupOf[b.Texture.Value]];
            int base = static_cast<int>(g.first.size());
            for (int v = 0; v < b.VertexCount; ++v) {
                const BatchVertex& bv = frame.Vertices[b.FirstVertex + v];
                g.first.push_back({{bv.X, bv.Y}, {bv.R, bv.G, bv.B, bv.A}, {bv.U, bv.V}});
            }
            for (int i = 0; i < b.IndexCount; ++i) g.second.push_back(base + frame.Indices[b.FirstIndex + i]);
        }
    }
    ~MinimalLoop() {
        for (SDL_Texture* t : Textures) SDL_DestroyTexture(t);
    }
    void Draw(SDL_Renderer* ren) const {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        for (size_t i = 0; i < Groups.size(); ++i)
            SDL_RenderGeometry(ren, Textures[i], Groups[i].first.data(), static_cast<int>(Groups[i].first.size()),
                               Groups[i].second.data(), static_cast<int>(Groups[i].second.size()));
        SDL_RenderPresent(ren);
    }
};

// Ours and the minimal loop alternate frame by frame in one run, so a busy machine
// slows both alike and the ratio stays meaningful.
void BM_WindowFrame(benchmark::State& state) {
    Crowd();
    bench::BenchWindow* w = OpenWindow();
    if (!w) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    SdlRenderDevice device(w->Ren);
    Renderer::Instance().Render(device, Width, Height);  // uploads outside the timing
    MinimalLoop minimal(w->Ren, Renderer::Instance().Frame());
    minimal.Draw(w->Ren);
    double oursMs = 0, minimalMs = 0;
    double f = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    for (auto _ : state) {
        Uint64 t0 = SDL_GetPerformanceCounter();
        Renderer::Instance().Render(device, Width, Height);
        bench::FinishFrame(w->Ren);
        Uint64 t1 = SDL_GetPerformanceCounter();
        minimal.Draw(w->Ren);
        bench::FinishFrame(w->Ren);
        Uint64 t2 = SDL_GetPerformanceCounter();
        oursMs += static_cast<double>(t1 - t0) * f;
        minimalMs += static_cast<double>(t2 - t1) * f;
    }
    auto n = static_cast<double>(state.iterations());
    Report(state);
    state.counters["ours_ms"] = oursMs / n;
    state.counters["minimal_ms"] = minimalMs / n;
    state.counters["ratio"] = minimalMs > 0 ? oursMs / minimalMs : 0;
    state.counters["minimal_draw_calls"] = static_cast<double>(minimal.Groups.size());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->Ren, &info);
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + info.name);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_HeadlessScreenshot(benchmark::State& state) {
    Crowd();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderDevice device(renderer);
        std::string path = "/tmp/render_bench_screenshot.png";
        double drawMs = 0, pngMs = 0;
        for (auto _ : state) {
            Uint64 t0 = SDL_GetPerformanceCounter();
            Renderer::Instance().Render(device, Width, Height);
            Uint64 t1 = SDL_GetPerformanceCounter();
            IMG_SavePNG(surface, path.c_str());
            Uint64 t2 = SDL_GetPerformanceCounter();
            double f = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
            drawMs += static_cast<double>(t1 - t0) * f;
            pngMs += static_cast<double>(t2 - t1) * f;
        }
        std::remove(path.c_str());
        auto n = static_cast<double>(state.iterations());
        state.counters["draw_ms"] = drawMs / n;
        state.counters["png_ms"] = pngMs / n;
    }
    Report(state);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_HeadlessScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
