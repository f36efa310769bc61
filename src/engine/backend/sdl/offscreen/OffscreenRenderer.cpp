/*
 * Draws the current world and UI into a surface in memory with SDL's software renderer and hands
 * the picture out as pixels or a PNG. Capture and SavePng both start with Render, which has
 * EnsureTarget reuse or rebuild the target. Surface, renderer and device form one set, kept
 * between calls and replaced together when the size changes.
 */
#include "engine/backend/sdl/offscreen/OffscreenRenderer.h"

#include <SDL.h>

#include "engine/backend/sdl/offscreen/PngFile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/backend/sdl/render/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"

namespace engine {

OffscreenRenderer::~OffscreenRenderer() { Shutdown(); }

OffscreenRenderer& OffscreenRenderer::Instance() {
    static OffscreenRenderer instance;
    return instance;
}

void OffscreenRenderer::Shutdown() {
    // The device uses the renderer and the renderer draws on the surface, so they go in that
    // order. Clearing the pointers makes repeated calls harmless.
    _device.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
}

bool OffscreenRenderer::EnsureTarget(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Checking the surface is enough: when the renderer cannot be made, Shutdown removes the
    // surface too, so one that exists has its renderer and device.
    if (_surface && _surface->w == width && _surface->h == height) return true;
    Shutdown();
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        Log::Error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return false;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        Log::Error(std::string("cannot make the software renderer: ") + SDL_GetError());
        Shutdown();
        return false;
    }
    _device = std::make_unique<SdlRenderDevice>(_renderer);
    return true;
}

bool OffscreenRenderer::Render(int width, int height) {
    if (!EnsureTarget(width, height)) return false;
    // Drawing lays the UI out for the target and gives the camera its aspect; the run
    // reads both, so a look at it (a screenshot of any size) puts them back as they were
    // and a seed plus a script still replays exactly.
    Camera& camera = Camera::Main();
    const Vec2 viewport = camera.ViewportSize();
    const Vec2 screen = ui::Canvas::ScreenSize();
    Renderer::Instance().Render(*_device, width, height);
    camera.SetViewportSize(viewport);
    if (ui::Canvas::ScreenSize() != screen) ui::Canvas::SetScreenSize(screen);
    return true;
}

std::optional<TextureData> OffscreenRenderer::Capture(int width, int height) {
    if (!Render(width, height)) return std::nullopt;
    TextureData pixels;
    if (!_device->ReadPixels(pixels)) return std::nullopt;
    return pixels;
}

std::optional<std::string> OffscreenRenderer::SavePng(const std::string& path, int width, int height) {
    if (!Render(width, height)) return "cannot render offscreen: " + std::string(SDL_GetError());
    // The software renderer draws straight into _surface, so the file is written from it without
    // ReadPixels.
    return PngFile::Write(_surface, path);
}

}  // namespace engine
