#pragma once
// The narrow contract between the renderer and a platform: textures, indexed triangle
// batches, present, read back. The renderer prepares everything else (culling, sorting,
// batching, vertex data), so every backend draws the same frame the same way.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Starts a frame on a target of width x height pixels, cleared to `clear`.
    virtual bool BeginFrame(int width, int height, Color clear) = 0;
    // Makes the backend's copy of a texture current; cheap when Version is unchanged.
    virtual void UploadTexture(TextureId id, const TextureData& data) = 0;
    virtual void ReleaseTexture(TextureId id) = 0;
    // One draw call: triangles (three indices each) with one texture (empty: untextured)
    // and an optional clip rectangle in target pixels.
    virtual void DrawBatch(TextureId texture, const ClipRect* clip, const BatchVertex* vertices,
                           int vertexCount, const int* indices, int indexCount) = 0;
    // Ends the frame (shows it for a window; keeps it for read back offscreen).
    virtual void Present() = 0;
    // The last frame's pixels as RGBA rows top to bottom; false when unavailable.
    virtual bool ReadPixels(TextureData& out) = 0;
};

}  // namespace engine
