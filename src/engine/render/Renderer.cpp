/*
 * Gathers the world's sprites and texts and the producers' quads into one draw list, has
 * DrawBatcher turn it into batches, and plays those into a backend. Prepare does the gathering and
 * Submit only reads the result, so Prepare must come first. Both share the one _frame, so the
 * reference Prepare returns shows new contents after the next Prepare.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Node.h"
#include "engine/core/Prefetch.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/RenderReset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldText.h"
#include "engine/render/WorldView.h"

namespace engine {

// Room for a crowded fight's quads before the first frame, so no frame of a fight pays
// for moving the arrays (growth past this doubles).
Renderer::Renderer() {
    // Four vertices and six indices per quad make room for 65536 vertices and 98304 indices.
    constexpr size_t kQuadsAhead = 16384;
    _frame.List.Reserve(kQuadsAhead);
    _frame.Vertices.reserve(kQuadsAhead * 4);
    _frame.Indices.reserve(kQuadsAhead * 6);
}

Renderer& Renderer::Instance() {
    static Renderer renderer;
    RenderReset::EnsureRegistered();
    return renderer;
}

// Handles count upwards and Reset does not restart them, so a handle kept across a reset cannot
// remove a producer added later.
int Renderer::AddProducer(RenderPass pass, DrawProducer producer) {
    int handle = _nextHandle++;
    _producers.push_back({handle, pass, std::move(producer)});
    return handle;
}

void Renderer::RemoveProducer(int handle) {
    std::erase_if(_producers, [handle](const ProducerEntry& e) { return e.Handle == handle; });
}

bool Renderer::HasProducer(int handle) const {
    return std::any_of(_producers.begin(), _producers.end(), [handle](const ProducerEntry& e) { return e.Handle == handle; });
}

void Renderer::CollectWorld(DrawList& list) {
    WorldView view = WorldView::FromMainCamera(list.TargetWidth, list.TargetHeight);
    int culled = 0;
    const std::vector<SpriteRenderer*>& sprites = SpriteRenderer::Enabled();
    const size_t count = sprites.size();
    // Most of a crowd is culled at the cost of reaching its renderer and its node, each
    // somewhere else in memory: both are fetched a few sprites ahead, the node's world
    // transform (its last fields) once its renderer is there to name it.
    constexpr size_t kRendererAhead = 8, kNodeAhead = 4;
    // The loop below fetches from index 8 on, so the first eight renderers are fetched here.
    for (size_t i = 0; i < count && i < kRendererAhead; ++i) Prefetch(sprites[i], sizeof(SpriteRenderer));
    for (size_t i = 0; i < count; ++i) {
        // At i = 10 this fetches renderer 18, and the next step the node of sprite 14, whose
        // renderer was fetched at i = 6 and can be read without a long wait.
        if (i + kRendererAhead < count) Prefetch(sprites[i + kRendererAhead], sizeof(SpriteRenderer));
        if (i + kNodeAhead < count)
            if (const Node* node = sprites[i + kNodeAhead]->GetNode())
                Prefetch(reinterpret_cast<const char*>(node) + sizeof(Node) - 64, 64);
        SpriteRenderer* sprite = sprites[i];
        // A renderer without a sprite has nothing to draw, so its false return is not counted as
        // culled.
        if (!sprite->AppendTo(list, view) && sprite->GetSprite()) ++culled;
    }
    const std::vector<WorldText*>& texts = WorldText::Enabled();
    for (size_t i = 0; i < texts.size() && i < kRendererAhead; ++i) Prefetch(texts[i], sizeof(WorldText));
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i + kRendererAhead < texts.size()) Prefetch(texts[i + kRendererAhead], sizeof(WorldText));
        if (i + kNodeAhead < texts.size()) texts[i + kNodeAhead]->Prefetch();
        texts[i]->AppendTo(list, view);
    }
    _frame.Stats.Culled = culled;
}

void Renderer::RunProducers(RenderPass pass, DrawList& list) {
    // A producer may remove itself (or others) while drawing: walk a copy of the handles.
    std::vector<int> handles;
    // A producer added to this pass while it runs is not in the copy and first draws the next time
    // the pass runs.
    for (const ProducerEntry& e : _producers)
        if (e.Pass == pass) handles.push_back(e.Handle);
    for (int handle : handles) {
        auto it = std::find_if(_producers.begin(), _producers.end(),
                               [handle](const ProducerEntry& e) { return e.Handle == handle; });
        // Removed by a producer that ran earlier in this pass.
        if (it == _producers.end()) continue;
        // Called through a copy, because the call may add or remove producers and so move or
        // destroy the entry that holds the function.
        DrawProducer produce = it->Produce;
        produce(list);
    }
}

const RenderFrame& Renderer::Prepare(int width, int height) {
    auto start = std::chrono::steady_clock::now();
    DrawList& list = _frame.List;
    list.Clear();
    // The size must be set before CollectWorld, which builds the view from it, and before
    // producers lay out in target pixels.
    list.TargetWidth = width;
    list.TargetHeight = height;
    list.ClearColor = _clearColor;
    CollectWorld(list);
    RunProducers(RenderPass::World, list);
    RunProducers(RenderPass::Ui, list);
    // Comes after all collecting, since the batches are made from the finished list.
    DrawBatcher::Build(_frame);
    _frame.Stats.PrepareMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return _frame;
}

void Renderer::Submit(RenderBackend& backend) { SubmitFrame(_frame, backend); }

void Renderer::SubmitFrame(const RenderFrame& frame, RenderBackend& backend) {
    const DrawList& list = frame.List;
    // When the backend cannot start the frame, nothing is uploaded or drawn and Present is not
    // called.
    if (!backend.BeginFrame(list.TargetWidth, list.TargetHeight, list.ClearColor)) return;
    TextureStore& store = TextureStore::Instance();
    // Batches can come back to a texture after using another: for textures A, B, A this list
    // limits the uploads to one for A and one for B.
    std::vector<uint32_t> synced;
    for (const DrawBatch& b : frame.Batches) {
        if (b.Texture) {
            const TextureData* data = store.Get(b.Texture);
            if (!data) continue;  // released since the quad was made: draw nothing
            if (std::find(synced.begin(), synced.end(), b.Texture.Value) == synced.end()) {
                backend.UploadTexture(b.Texture, *data);
                synced.push_back(b.Texture.Value);
            }
        }
        const ClipRect* clip = b.Clip >= 0 ? &list.Clips[b.Clip] : nullptr;
        // Indices count from the batch's own first vertex, so the vertex pointer moves along with
        // them: with FirstVertex 40, index 0 means vertex 40 of the frame.
        backend.DrawBatch(b.Texture, clip, frame.Vertices.data() + b.FirstVertex, b.VertexCount,
                          frame.Indices.data() + b.FirstIndex, b.IndexCount);
    }
    backend.Present();
}

void Renderer::Render(RenderBackend& backend, int width, int height) {
    Prepare(width, height);
    Submit(backend);
}

void Renderer::Reset() {
    _producers.clear();
    _clearColor = {0, 0, 0, 1};
    // Emptied, keeping the room it had.
    _frame.List.Clear();
    _frame.List.TargetWidth = _frame.List.TargetHeight = 0;
    _frame.List.ClearColor = {0, 0, 0, 1};
    _frame.Vertices.clear();
    _frame.Indices.clear();
    _frame.Batches.clear();
    _frame.Stats = {};
}

}  // namespace engine
