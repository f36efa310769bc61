#pragma once
// Builds each frame's draw list and hands it to a backend.
//
// Order of producers within a frame: world sprites (every enabled SpriteRenderer on an
// active node), world text, then World-pass producers, then UI-pass producers, each pass
// in registration order. Producers only append quads; the sort key decides what is drawn
// over what (see DrawList.h), so this order only breaks ties of equal keys.
//
// The UI toolkit registers one UI producer that appends its canvas in target pixels
// (DrawList::TargetWidth x TargetHeight, top-left origin).
#include <functional>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

enum class RenderPass { World, Ui };

using DrawProducer = std::function<void(DrawList& list)>;

class Renderer {
public:
    static Renderer& Instance();

    // Returns a handle (> 0) for RemoveProducer.
    int AddProducer(RenderPass pass, DrawProducer producer);
    void RemoveProducer(int handle);
    bool HasProducer(int handle) const;

    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }

    // Collects, culls, sorts and batches the current world and UI for a target of
    // width x height pixels. Also tells the main camera the target's size.
    const RenderFrame& Prepare(int width, int height);
    // Submits a prepared frame: uploads changed textures, one DrawBatch per batch, then
    // Present. Stats.PrepareMs covers Prepare only: the CPU work before SDL sees a draw.
    void Submit(RenderBackend& backend);
    // The same for any prepared frame (a recorded one replayed); its textures are the
    // TextureStore's.
    static void SubmitFrame(const RenderFrame& frame, RenderBackend& backend);
    // Prepare then Submit.
    void Render(RenderBackend& backend, int width, int height);

    const RenderFrame& Frame() const { return _frame; }
    const RenderStats& Stats() const { return _frame.Stats; }

    // Drops every producer and the last frame (tests).
    void Reset();

private:
    Renderer();
    struct ProducerEntry {
        int Handle;
        RenderPass Pass;
        DrawProducer Produce;
    };
    void CollectWorld(DrawList& list);
    void RunProducers(RenderPass pass, DrawList& list);

    std::vector<ProducerEntry> _producers;
    int _nextHandle = 1;
    Color _clearColor{0, 0, 0, 1};
    RenderFrame _frame;
};

}  // namespace engine
