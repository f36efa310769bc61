#include "engine/render/TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/RenderReset.h"

namespace engine {

TextureStore& TextureStore::Instance() {
    static TextureStore store;
    RenderReset::EnsureRegistered();
    return store;
}

TextureId TextureStore::Create(int width, int height, const uint8_t* rgba, const std::string& name) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    size_t bytes = static_cast<size_t>(width) * height * 4;
    return Create(width, height, std::vector<uint8_t>(rgba, rgba + bytes), name);
}

TextureId TextureStore::Create(int width, int height, std::vector<uint8_t> rgba, const std::string& name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return {};
    uint32_t id = _nextId++;
    Entry& e = _textures[id];
    e.Data.Width = width;
    e.Data.Height = height;
    e.Data.Rgba = std::move(rgba);
    e.Name = name;
    if (!name.empty()) _names[name] = id;
    return TextureId{id};
}

TextureId TextureStore::LoadFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Warning("cannot load image " + path + ": " + IMG_GetError());
        return {};
    }
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!TakeSurfacePixels(loaded, w, h, pixels)) {
        Log::Warning("cannot convert image " + path + ": " + SDL_GetError());
        return {};
    }
    return Create(w, h, std::move(pixels), path);
}

bool TextureStore::TakeSurfacePixels(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba) {
    // ABGR8888 is R, G, B, A in memory order on little- and big-endian alike.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * height);
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + y * rowBytes,
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch, rowBytes);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool TextureStore::Update(TextureId id, int width, int height, const uint8_t* rgba) {
    TextureData* data = GetMutable(id);
    if (!data || width <= 0 || height <= 0 || !rgba) return false;
    data->Width = width;
    data->Height = height;
    data->Rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    ++data->Version;
    return true;
}

TextureData* TextureStore::GetMutable(TextureId id) {
    auto it = _textures.find(id.Value);
    return it == _textures.end() ? nullptr : &it->second.Data;
}

void TextureStore::Touch(TextureId id) {
    if (TextureData* data = GetMutable(id)) ++data->Version;
}

bool TextureStore::Release(TextureId id) {
    auto it = _textures.find(id.Value);
    if (it == _textures.end()) return false;
    if (!it->second.Name.empty()) {
        auto named = _names.find(it->second.Name);
        if (named != _names.end() && named->second == id.Value) _names.erase(named);
    }
    _textures.erase(it);
    ++_releaseSerial;
    return true;
}

const TextureData* TextureStore::Get(TextureId id) const {
    auto it = _textures.find(id.Value);
    return it == _textures.end() ? nullptr : &it->second.Data;
}

TextureId TextureStore::Find(const std::string& name) const {
    auto it = _names.find(name);
    return it == _names.end() ? TextureId{} : TextureId{it->second};
}

void TextureStore::Reset() {
    if (!_textures.empty()) ++_releaseSerial;
    _textures.clear();
    _names.clear();
}

}  // namespace engine
