// The window's frame against a bare SDL loop, on a recorded frame (FrameRecording.h; the
// script command "record_frame" writes one, scripts/window-compare records the fight's
// peak and runs this under Xvfb). Frame by frame in one run, alternating, so a busy
// machine slows all of them alike:
//   ours_ms      the game's backend (SdlRenderDevice through Renderer::SubmitFrame) drawing
//                the recorded batches and presenting;
//   minimal_ms   a bare SDL_Renderer loop drawing the same quads with the same textures:
//                the same batches in the same order, each one SDL_RenderGeometry of
//                prebuilt SDL_Vertex arrays with its clip rectangle;
//   grouped_ms   the least any renderer could hand SDL: the same quads grouped by
//                texture (one call per texture, order and clips ignored);
// and ratio = ours_ms / minimal_ms, ratio_grouped = ours_ms / grouped_ms; each frame ends
// with a read back (support/BenchWindow.h).
// The recording: $TANKGAME_FRAME, else window-compare/peak.frame beside this program.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/FrameRecording.h"
#include "engine/backend/sdl/render/SdlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "support/BenchWindow.h"

using namespace engine;

namespace {

std::string RecordingPath() {
    if (const char* path = std::getenv("TANKGAME_FRAME")) return path;
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    buffer[n > 0 ? n : 0] = '\0';
    return (std::filesystem::path(buffer).parent_path() / "window-compare" / "peak.frame").string();
}

// The recorded frame with its textures in the TextureStore (ids as the store gives them).
struct Replay {
    RenderFrame Frame;
    std::string Error;
    Replay() {
        std::optional<RecordedFrame> recorded = FrameRecording::Load(RecordingPath(), &Error);
        if (!recorded) return;
        std::map<uint32_t, TextureId> ids;
        for (RecordedTexture& t : recorded->Textures) {
            const bool smooth = t.Data.Smooth;
            TextureId id = TextureStore::Instance().Create(t.Data.Width, t.Data.Height, std::move(t.Data.Rgba));
            if (TextureData* data = TextureStore::Instance().GetMutable(id)) data->Smooth = smooth;
            ids[t.Id] = id;
        }
        Frame = std::move(recorded->Frame);
        for (DrawBatch& b : Frame.Batches)
            if (b.Texture) b.Texture = ids[b.Texture.Value];
    }
};

// SDL's own vertices, as the bare loop would build them once.
std::vector<SDL_Vertex> ToSdl(const BatchVertex* v, int count) {
    std::vector<SDL_Vertex> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back({{v[i].X, v[i].Y}, {v[i].R, v[i].G, v[i].B, v[i].A}, {v[i].U, v[i].V}});
    return out;
}

struct BareLoop {
    struct Call {
        SDL_Texture* Texture = nullptr;
        bool Clipped = false;
        SDL_Rect Clip{};
        std::vector<SDL_Vertex> Vertices;
        std::vector<int> Indices;
    };
    std::map<uint32_t, SDL_Texture*> Textures;
    std::vector<Call> InOrder, Grouped;
    SDL_Color Clear{};

    BareLoop(SDL_Renderer* ren, const RenderFrame& frame) {
        const Color c = frame.List.ClearColor;
        Clear = {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255), 255};
        std::map<uint32_t, size_t> groupOf;
        for (const DrawBatch& b : frame.Batches) {
            SDL_Texture* texture = TextureFor(ren, b.Texture);
            Call& call = InOrder.emplace_back();
            call.Texture = texture;
            if (b.Clip >= 0) {
                const ClipRect& r = frame.List.Clips[static_cast<size_t>(b.Clip)];
                call.Clipped = true;
                call.Clip = {r.X, r.Y, r.Width, r.Height};
            }
            call.Vertices = ToSdl(frame.Vertices.data() + b.FirstVertex, b.VertexCount);
            call.Indices.assign(frame.Indices.begin() + b.FirstIndex, frame.Indices.begin() + b.FirstIndex + b.IndexCount);
            auto [at, added] = groupOf.try_emplace(b.Texture.Value, Grouped.size());
            if (added) Grouped.emplace_back().Texture = texture;
            Call& group = Grouped[at->second];
            const int base = static_cast<int>(group.Vertices.size());
            group.Vertices.insert(group.Vertices.end(), call.Vertices.begin(), call.Vertices.end());
            for (int i : call.Indices) group.Indices.push_back(base + i);
        }
    }
    ~BareLoop() {
        for (auto& [id, t] : Textures) SDL_DestroyTexture(t);
    }
    SDL_Texture* TextureFor(SDL_Renderer* ren, TextureId id) {
        const TextureData* d = id ? TextureStore::Instance().Get(id) : nullptr;
        if (!d) return nullptr;
        SDL_Texture*& t = Textures[id.Value];
        if (t) return t;
        t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, d->Width, d->Height);
        SDL_UpdateTexture(t, nullptr, d->Rgba.data(), d->Width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, d->Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return t;
    }
    void Draw(SDL_Renderer* ren, const std::vector<Call>& calls) const {
        SDL_SetRenderDrawColor(ren, Clear.r, Clear.g, Clear.b, 255);
        SDL_RenderSetClipRect(ren, nullptr);
        SDL_RenderClear(ren);
        for (const Call& c : calls) {
            SDL_RenderSetClipRect(ren, c.Clipped ? &c.Clip : nullptr);
            SDL_RenderGeometry(ren, c.Texture, c.Vertices.data(), static_cast<int>(c.Vertices.size()), c.Indices.data(),
                               static_cast<int>(c.Indices.size()));
        }
        SDL_RenderSetClipRect(ren, nullptr);
        SDL_RenderPresent(ren);
    }
};

void BM_RecordedFrame(benchmark::State& state) {
    static Replay replay;
    if (!replay.Error.empty()) {
        state.SkipWithError(("no recorded frame: " + replay.Error).c_str());
        return;
    }
    const RenderFrame& frame = replay.Frame;
    bench::BenchWindow w("window-compare", frame.List.TargetWidth, frame.List.TargetHeight);
    if (!w.Ren) {
        state.SkipWithError("no display (run under Xvfb)");
        return;
    }
    SdlRenderDevice device(w.Ren);
    Renderer::SubmitFrame(frame, device);  // uploads outside the timing
    BareLoop bare(w.Ren, frame);
    bare.Draw(w.Ren, bare.InOrder);
    const double f = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    double oursMs = 0, minimalMs = 0, groupedMs = 0;
    for (auto _ : state) {
        const Uint64 t0 = SDL_GetPerformanceCounter();
        Renderer::SubmitFrame(frame, device);
        bench::FinishFrame(w.Ren);
        const Uint64 t1 = SDL_GetPerformanceCounter();
        bare.Draw(w.Ren, bare.InOrder);
        bench::FinishFrame(w.Ren);
        const Uint64 t2 = SDL_GetPerformanceCounter();
        bare.Draw(w.Ren, bare.Grouped);
        bench::FinishFrame(w.Ren);
        const Uint64 t3 = SDL_GetPerformanceCounter();
        oursMs += static_cast<double>(t1 - t0) * f;
        minimalMs += static_cast<double>(t2 - t1) * f;
        groupedMs += static_cast<double>(t3 - t2) * f;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["minimal_ms"] = minimalMs / n;
    state.counters["grouped_ms"] = groupedMs / n;
    state.counters["ratio"] = minimalMs > 0 ? oursMs / minimalMs : 0;
    state.counters["ratio_grouped"] = groupedMs > 0 ? oursMs / groupedMs : 0;
    state.counters["quads"] = static_cast<double>(frame.Vertices.size() / 4);
    state.counters["draw_calls"] = static_cast<double>(frame.Batches.size());
    state.counters["grouped_calls"] = static_cast<double>(bare.Grouped.size());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.Ren, &info);
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + info.name);
    device.DestroyTextures();
}
BENCHMARK(BM_RecordedFrame)->Name("Window/RecordedFrame")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
