/*
 * Draws a frame's batches through SDL_RenderGeometry and keeps SDL copies of the store's textures,
 * keyed by id. BeginFrame sweeps released textures and clears the target, UploadTexture and
 * DrawBatch fill the frame, and Present shows it, reading it back first if a capture was
 * requested. A texture has to be uploaded before a batch names it, because DrawBatch drops a batch
 * whose id it does not know.
 */
#include "engine/backend/sdl/render/SdlRenderDevice.h"

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SoftwareQuadSnap.h"
#include "engine/render/TextureStore.h"

namespace engine {

// DrawBatch casts BatchVertex pointers to SDL_Vertex, so size and field offsets must agree; a
// change in layout stops the build here.
static_assert(sizeof(BatchVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(BatchVertex, X) == offsetof(SDL_Vertex, position));
static_assert(offsetof(BatchVertex, R) == offsetof(SDL_Vertex, color));
static_assert(offsetof(BatchVertex, U) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Clamps to 0..1 and rounds to nearest: 0.5 becomes 128, and 1 becomes 255.
uint8_t Byte(float v) { return static_cast<uint8_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); }
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    // No textures are held yet, so earlier releases need no sweep.
    _releaseSerial = TextureStore::Instance().ReleaseSerial();
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderDevice::~SdlRenderDevice() { DestroyTextures(); }

void SdlRenderDevice::DestroyTextures() {
    for (auto& [id, e] : _textures)
        if (e.Texture) SDL_DestroyTexture(e.Texture);
    _textures.clear();
}

void SdlRenderDevice::SweepReleased() {
    TextureStore& store = TextureStore::Instance();
    // An unchanged serial means nothing was released since the last sweep, which spares most
    // frames the walk.
    if (store.ReleaseSerial() == _releaseSerial) return;
    _releaseSerial = store.ReleaseSerial();
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (store.Get(TextureId{it->first})) {
            ++it;
            continue;
        }
        if (it->second.Texture) SDL_DestroyTexture(it->second.Texture);
        it = _textures.erase(it);
    }
}

bool SdlRenderDevice::BeginFrame(int width, int height, Color clear) {
    (void)width;
    (void)height;
    SweepReleased();
    _drawCalls = 0;
    _uploads = 0;
    // Forgets the last capture, so ReadPixels cannot return an earlier frame's picture.
    _hasCapture = false;
    // Puts SDL's clip and _clipSet in step; DrawBatch lifts a clip only while the flag is set.
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipSet = false;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    return SDL_RenderClear(_renderer) == 0;
}

void SdlRenderDevice::UploadTexture(TextureId id, const TextureData& data) {
    Entry& e = _textures[id.Value];
    // The lookup above creates an empty entry for a new id, so the version counts only when a
    // texture exists.
    if (e.Texture && e.Version == data.Version) return;
    // Needs equal size and a copy at least as new as the last full change. With FullVersion 3, a
    // copy at 5 and data at 7, only regions newer than 5 are sent.
    if (e.Texture && e.Width == data.Width && e.Height == data.Height && e.Version >= data.FullVersion) {
        // Only rectangles changed since our copy (a glyph added to an atlas page).
        for (const TextureData::Region& r : data.Partial) {
            if (r.Version <= e.Version) continue;
            SDL_Rect rect{r.X, r.Y, r.Width, r.Height};
            // Points at the region's first pixel, while the pitch stays that of the whole image:
            // at width 256, X = 10 and Y = 2 start at byte 2088.
            const uint8_t* first = data.Rgba.data() + (static_cast<size_t>(r.Y) * data.Width + r.X) * 4;
            SDL_UpdateTexture(e.Texture, &rect, first, data.Width * 4);
        }
        e.Version = data.Version;
        ++_uploads;
        return;
    }
    // An SDL texture cannot be resized, so a new size needs a new texture; at the same size it is
    // refilled.
    if (e.Texture && (e.Width != data.Width || e.Height != data.Height)) {
        SDL_DestroyTexture(e.Texture);
        e.Texture = nullptr;
    }
    if (!e.Texture) {
        // ABGR8888 is R, G, B, A in memory order: the store's layout, with no swizzle.
        e.Texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, data.Width,
                                      data.Height);
        if (!e.Texture) {
            Log::Error(std::string("cannot create texture: ") + SDL_GetError());
            // Without the entry, DrawBatch skips batches with this id instead of drawing them
            // untextured, and the next upload tries again.
            _textures.erase(id.Value);
            return;
        }
        e.Width = data.Width;
        e.Height = data.Height;
        SDL_SetTextureBlendMode(e.Texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(e.Texture, data.Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_UpdateTexture(e.Texture, nullptr, data.Rgba.data(), data.Width * 4);
    e.Version = data.Version;
    ++_uploads;
}

void SdlRenderDevice::ReleaseTexture(TextureId id) {
    auto it = _textures.find(id.Value);
    if (it == _textures.end()) return;
    if (it->second.Texture) SDL_DestroyTexture(it->second.Texture);
    _textures.erase(it);
}

void SdlRenderDevice::DrawBatch(TextureId texture, const ClipRect* clip, const BatchVertex* vertices,
                                int vertexCount, const int* indices, int indexCount) {
    SDL_Texture* sdlTexture = nullptr;
    int texWidth = 0, texHeight = 0;
    // An empty id leaves sdlTexture null, which makes SDL fill with the vertex colours alone.
    if (texture) {
        auto it = _textures.find(texture.Value);
        if (it == _textures.end()) return;  // never uploaded: nothing to sample
        sdlTexture = it->second.Texture;
        texWidth = it->second.Width;
        texHeight = it->second.Height;
    }
    if (_software) {
        // The software renderer draws upright quads as truncated rectangle copies and sets
        // the texture's modulation to each one's colour: snap them (SoftwareQuadSnap.h) and
        // start every batch from unmodulated texels.
        _snapped.assign(vertices, vertices + vertexCount);
        SoftwareQuadSnap::Apply(_snapped.data(), vertexCount, texWidth, texHeight);
        // The caller's vertices are const, so the snapping works on a copy whose buffer is reused
        // between batches.
        vertices = _snapped.data();
        if (sdlTexture) {
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
        }
    }
    if (clip) {
        SDL_Rect r{clip->X, clip->Y, clip->Width, clip->Height};
        SDL_RenderSetClipRect(_renderer, &r);
        _clipSet = true;
    } else if (_clipSet) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        _clipSet = false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                           indices, indexCount) != 0)
        Log::Warning(std::string("draw batch rejected: ") + SDL_GetError());
    ++_drawCalls;
}

bool SdlRenderDevice::ReadTarget(TextureData& out) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.Width = w;
    out.Height = h;
    out.Rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // Reading and writing alpha: an opaque frame reads back opaque on every driver.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.Rgba.data(), w * 4) != 0) {
        Log::Warning(std::string("cannot read back the frame: ") + SDL_GetError());
        return false;
    }
    // Marks the contents as changed, since UploadTexture skips a texture whose version it already
    // has.
    ++out.Version;
    return true;
}

void SdlRenderDevice::Present() {
    if (_captureRequested) {
        // Cleared before reading, so a failed capture is not repeated; ReadPixels then falls back
        // to the current target.
        _captureRequested = false;
        _hasCapture = ReadTarget(_capture);
    }
    SDL_RenderPresent(_renderer);
}

bool SdlRenderDevice::ReadPixels(TextureData& out) {
    if (_hasCapture) {
        out = _capture;
        return true;
    }
    return ReadTarget(out);
}

}  // namespace engine
