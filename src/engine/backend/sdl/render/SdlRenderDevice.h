#pragma once
// The RenderBackend over an SDL_Renderer: the window's (GPU or whatever SDL picked) and
// the offscreen software one share it, so both draw a frame with the same calls: one
// SDL_RenderGeometry per batch, clip rectangles, textures uploaded when their Version
// changes and dropped when the store releases them. Both backends and the benchmarks draw
// through it; it opens nothing itself (the caller owns the SDL_Renderer).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderDevice : public RenderBackend {
public:
    // Does not take ownership of the renderer; Destroy its textures before it goes.
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    bool BeginFrame(int width, int height, Color clear) override;
    void UploadTexture(TextureId id, const TextureData& data) override;
    void ReleaseTexture(TextureId id) override;
    void DrawBatch(TextureId texture, const ClipRect* clip, const BatchVertex* vertices, int vertexCount,
                   const int* indices, int indexCount) override;
    // Presents; when a capture was requested, reads the frame back first (a presented
    // back buffer is undefined on most drivers).
    void Present() override;
    // The captured frame if one was requested, else the renderer's current target.
    bool ReadPixels(TextureData& out) override;

    void RequestCapture() { _captureRequested = true; }
    // Draw calls and texture uploads since BeginFrame.
    int DrawCalls() const { return _drawCalls; }
    int Uploads() const { return _uploads; }
    size_t TextureCount() const { return _textures.size(); }
    void DestroyTextures();

private:
    struct Entry {
        SDL_Texture* Texture = nullptr;
        int Width = 0, Height = 0;
        uint32_t Version = 0;
    };
    bool ReadTarget(TextureData& out);
    void SweepReleased();

    SDL_Renderer* _renderer;
    std::unordered_map<uint32_t, Entry> _textures;
    uint64_t _releaseSerial = 0;
    bool _software = false;  // SDL's software renderer (see SoftwareQuadSnap.h)
    std::vector<BatchVertex> _snapped;
    bool _clipSet = false;
    bool _captureRequested = false;
    bool _hasCapture = false;
    TextureData _capture;
    int _drawCalls = 0;
    int _uploads = 0;
};

}  // namespace engine
