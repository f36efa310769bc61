#pragma once
// A scratch asset root for one test: files written by the test itself (PNG through
// SDL2_image, JSON, WAV), the catalogue pointed at it, removed afterwards. The test
// reset puts the catalogue back on the default root.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetCatalog.h"
#include "support/TempDir.h"

namespace testassets {

class AssetDir {
public:
    AssetDir() { engine::AssetCatalog::SetRoot(Root().string()); }

    const std::filesystem::path& Root() const { return _dir.Root(); }

    void WriteBytes(const std::string& rel, const std::vector<uint8_t>& bytes) const {
        std::filesystem::path file = Root() / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteText(const std::string& rel, const std::string& text) const {
        WriteBytes(rel, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // A w x h PNG filled with one colour (RGBA bytes).
    void WritePng(const std::string& rel, int w, int h, uint32_t rgba = 0xff0000ff) const {
        std::filesystem::path file = Root() / rel;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, rgba);
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    // A mono 16-bit PCM WAV of `samples` silent samples at `rate` Hz.
    void WriteWav(const std::string& rel, int samples, int rate = 8000) const { WriteBytes(rel, Wav(samples, rate)); }

    static std::vector<uint8_t> Wav(int samples, int rate) {
        std::vector<uint8_t> b;
        b.reserve(44 + static_cast<size_t>(samples) * 2);
        auto u32 = [&b](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
        auto u16 = [&b](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
        auto tag = [&b](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i])); };
        uint32_t data = static_cast<uint32_t>(samples) * 2;
        tag("RIFF"), u32(36 + data), tag("WAVE");
        tag("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        tag("data"), u32(data);
        b.resize(b.size() + data, 0);
        return b;
    }

private:
    TempDir _dir{"tankgame-assets-"};
};

}  // namespace testassets
