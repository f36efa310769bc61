/*
 * Keeps every texture in a table by id, with a second table from names to ids and two that link a
 * source to its grey and white copies. Update and Touch mark the whole image as changed, TouchRect
 * one rectangle where it can. GetMutable alone bumps no version, so a writer must call Touch or
 * TouchRect afterwards. The copies compare versions with their source when asked for and are
 * redone when it has moved on.
 */
#include "engine/render/TextureStore.h"

#include "engine/backend/sdl/render/SdlImage.h"
#include "engine/core/FileSource.h"
#include "engine/core/Log.h"
#include "engine/render/RenderReset.h"

namespace engine {

namespace {
// Raising FullVersion to the new Version tells a backend holding less to upload the whole image,
// which makes the older rectangles pointless.
void ChangedWhole(TextureData& data) {
    ++data.Version;
    data.FullVersion = data.Version;
    data.Partial.clear();
}
}  // namespace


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

// Loading the same path twice makes two textures, and Find then gives the later one.
TextureId TextureStore::LoadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!FileSource::Read(path, bytes, &error) || !SdlImage::Decode(bytes, w, h, pixels, &error)) {
        Log::Warning("cannot load image " + path + ": " + error);
        return {};
    }
    return Create(w, h, std::move(pixels), path);
}

// The id and name stay. The caller's rgba must hold width * height * 4 bytes and must not point
// into this texture's own pixels, since assign overwrites them.
bool TextureStore::Update(TextureId id, int width, int height, const uint8_t* rgba) {
    TextureData* data = GetMutable(id);
    if (!data || width <= 0 || height <= 0 || !rgba) return false;
    data->Width = width;
    data->Height = height;
    data->Rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    ChangedWhole(*data);
    return true;
}

TextureData* TextureStore::GetMutable(TextureId id) {
    auto it = _textures.find(id.Value);
    return it == _textures.end() ? nullptr : &it->second.Data;
}

void TextureStore::Touch(TextureId id) {
    if (TextureData* data = GetMutable(id)) ChangedWhole(*data);
}

void TextureStore::TouchRect(TextureId id, int x, int y, int width, int height) {
    TextureData* data = GetMutable(id);
    if (!data) return;
    // A full list or a rectangle reaching outside the texture falls back to a whole upload.
    // Otherwise, with FullVersion 5, two changes are filed as 6 and 7, and a backend at 6 needs
    // only the second.
    if (data->Partial.size() >= MaxPartial || x < 0 || y < 0 || width <= 0 || height <= 0 ||
        x + width > data->Width || y + height > data->Height) {
        ChangedWhole(*data);
        return;
    }
    ++data->Version;
    data->Partial.push_back({data->Version, x, y, width, height});
}

bool TextureStore::Release(TextureId id) {
    auto it = _textures.find(id.Value);
    if (it == _textures.end()) return false;
    // Erasing the copies first leaves `it` valid, as an unordered_map erase invalidates only
    // iterators to the erased element.
    for (auto* copies : {&_grays, &_whites})
        if (auto copy = copies->find(id.Value); copy != copies->end()) {
            uint32_t copyId = copy->second.Id;
            copies->erase(copy);
            _textures.erase(copyId);
        }
    if (!it->second.Name.empty()) {
        auto named = _names.find(it->second.Name);
        // A later texture may have taken the name over, and its entry must survive.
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
    _grays.clear();
    _whites.clear();
}

TextureId TextureStore::GrayscaleOf(TextureId source) {
    return DerivedOf(source, _grays, [](const uint8_t* in, uint8_t* out) {
        // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure
        // red gives 76745 / 1000 = 76.
        int y = (299 * in[0] + 587 * in[1] + 114 * in[2] + 500) / 1000;
        out[0] = out[1] = out[2] = static_cast<uint8_t>(y);
        out[3] = in[3];
    });
}

TextureId TextureStore::WhiteOf(TextureId source) {
    return DerivedOf(source, _whites, [](const uint8_t* in, uint8_t* out) {
        out[0] = out[1] = out[2] = 255;
        out[3] = in[3];
    });
}

TextureId TextureStore::DerivedOf(TextureId source, std::unordered_map<uint32_t, DerivedCopy>& copies,
                                  void (*recolour)(const uint8_t* in, uint8_t* out)) {
    auto src = _textures.find(source.Value);
    if (src == _textures.end()) return {};
    // Element references survive inserts into these maps (only iterators do not).
    const TextureData& data = src->second.Data;
    DerivedCopy& copy = copies[source.Value];
    // A new entry has Id 0, which names no texture, and a copy released on its own is gone from
    // _textures; both lead to Create below.
    bool exists = _textures.count(copy.Id) != 0;
    if (exists && copy.SourceVersion == data.Version) return TextureId{copy.Id};
    std::vector<uint8_t> pixels(data.Rgba.size());
    for (size_t i = 0; i + 3 < data.Rgba.size(); i += 4) recolour(&data.Rgba[i], &pixels[i]);
    // Updating in place keeps the copy's id valid for whoever holds it.
    if (exists) Update(TextureId{copy.Id}, data.Width, data.Height, pixels.data());
    else copy.Id = Create(data.Width, data.Height, std::move(pixels)).Value;
    copy.SourceVersion = data.Version;
    // Create and Update leave Smooth alone, so it is carried over here.
    _textures[copy.Id].Data.Smooth = data.Smooth;
    return TextureId{copy.Id};
}

}  // namespace engine
