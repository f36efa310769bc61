/*
 * Checks how the renderer gets from producers to backend calls. Producers registered for a pass
 * fill a DrawList during Prepare, and Render goes on to merge the quads into batches and pass them
 * to a backend. A recording backend turns the calls it logs into strings, so one vector comparison
 * covers their order, uploads, clips and vertex counts together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

// Records what the renderer asks of a backend.
class RecordingBackend : public RenderBackend {
public:
    std::vector<std::string> Calls;
    bool BeginFrame(int w, int h, Color) override {
        Calls.push_back("begin " + std::to_string(w) + "x" + std::to_string(h));
        return true;
    }
    void UploadTexture(TextureId id, const TextureData& d) override {
        Calls.push_back("upload " + std::to_string(id.Value) + " v" + std::to_string(d.Version));
    }
    void ReleaseTexture(TextureId) override {}
    void DrawBatch(TextureId t, const ClipRect* clip, const BatchVertex*, int vertexCount, const int*, int) override {
        // A quad has four vertices, so n8 means two quads merged into one draw.
        Calls.push_back("draw " + std::to_string(t.Value) + " n" + std::to_string(vertexCount) +
                        (clip ? " clip" + std::to_string(clip->Width) : ""));
    }
    void Present() override { Calls.push_back("present"); }
    bool ReadPixels(TextureData&) override { return false; }
};

// Makes a new opaque white texel on each call, so equal pixels still have distinct ids and cannot
// share a batch.
TextureId Tex() {
    const uint8_t px[4] = {255, 255, 255, 255};
    return TextureStore::Instance().Create(1, 1, px);
}

}  // namespace

TEST(Renderer, RunsWorldProducersBeforeUiProducersAndStopsRemovedOnes) {
    std::vector<std::string> order;
    Renderer& r = Renderer::Instance();
    int ui = r.AddProducer(RenderPass::Ui, [&](DrawList& l) {
        order.push_back("ui " + std::to_string(l.TargetWidth));
    });
    r.AddProducer(RenderPass::World, [&](DrawList&) { order.push_back("world"); });
    r.Prepare(320, 200);
    // The UI producer was registered first, so this order comes from the pass and not from
    // registration.
    EXPECT_EQ(order, (std::vector<std::string>{"world", "ui 320"}));
    r.RemoveProducer(ui);
    order.clear();
    r.Prepare(320, 200);
    EXPECT_EQ(order, (std::vector<std::string>{"world"}));
}

TEST(Renderer, SubmitsOneDrawPerBatchUploadsEachTextureOnceAndSkipsReleasedOnes) {
    TextureId a = Tex(), b = Tex(), gone = Tex();
    Renderer& r = Renderer::Instance();
    r.AddProducer(RenderPass::Ui, [&](DrawList& l) {
        int clip = l.AddClip({0, 0, 50, 50});
        l.AddRect(a, {1000, 0}, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::White());
        l.AddRect(a, {1000, 0}, {10, 0, 10, 10}, {0, 0, 1, 1}, Color::White());
        l.AddRect(b, {1000, 1}, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::White(), clip);
        l.AddRect(a, {1000, 2}, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::White());
        l.AddRect(gone, {1000, 3}, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::White());
        l.AddRect({}, {1000, 4}, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::White());
    });
    // The producer runs inside Render, after this release, so the list still gets a quad with a
    // dead id and the skip has to happen at drawing time.
    TextureStore::Instance().Release(gone);
    RecordingBackend backend;
    r.Render(backend, 100, 80);
    std::string sa = std::to_string(a.Value), sb = std::to_string(b.Value);
    // The third batch returns to the first texture without a second upload. The quad with an empty
    // id is still drawn, as texture 0 and with no upload.
    EXPECT_EQ(backend.Calls, (std::vector<std::string>{"begin 100x80", "upload " + sa + " v1", "draw " + sa + " n8",
                                                       "upload " + sb + " v1", "draw " + sb + " n4 clip50",
                                                       "draw " + sa + " n4", "draw 0 n4", "present"}));
    // Quads and batches count the released texture too: a+a, b, a, gone and none make five
    // batches, though four draws reach the backend.
    EXPECT_EQ(r.Stats().Quads, 6);
    EXPECT_EQ(r.Stats().Batches, 5);
    EXPECT_GE(r.Stats().PrepareMs, 0.0);
}
