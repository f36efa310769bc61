#pragma once
// Renders the current frame offscreen with SDL's software renderer on a surface: no
// window, no video driver, no audio device. Used for headless screenshots.
//
// The software renderer is a poor reference for speed, but its picture is the window's:
// the device snaps upright quads to the pixel edges a GPU covers and their texture
// coordinates to whole texels before SDL truncates them (SoftwareQuadSnap.h), so boxes
// have no seams and overlays reach the last row. It samples without filtering, so smooth
// (filtered) textures may differ slightly at their edges.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Texture.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderDevice;

class OffscreenRenderer {
public:
    ~OffscreenRenderer();
    // The shared instance, its target (re)made for the requested size on demand.
    static OffscreenRenderer& Instance();

    // Prepares and draws the world and UI at width x height; false when the software
    // renderer cannot be made. The UI is laid out and the camera's aspect set for the
    // target while it draws, then both are put back: rendering never changes the run.
    bool Render(int width, int height);
    // Render, then the pixels (RGBA rows top to bottom).
    std::optional<TextureData> Capture(int width, int height);
    // Render, then write a PNG. Returns an error text, or nothing on success.
    std::optional<std::string> SavePng(const std::string& path, int width, int height);

    // Frees the surface, renderer and textures (tests, shutdown).
    void Shutdown();

private:
    OffscreenRenderer() = default;
    bool EnsureTarget(int width, int height);
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> _device;
};

}  // namespace engine
