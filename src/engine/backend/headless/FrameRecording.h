#pragma once
// A prepared frame written to a file and read back: the target size and clear colour, the
// clip rectangles, the vertex and index arrays and batches exactly as the renderer handed
// them to the backend, and every texture they draw with (its pixels as packed textures).
// The window comparison (bench_window) replays one through the game's SDL backend and
// through a bare SDL loop; the script command {"cmd":"record_frame","file":F} writes one.
//
// File: "TGFR", u32 version, then little-endian counts and arrays (see the .cpp). Reading
// checks every count and index, so a damaged file is refused instead of drawing from
// outside its arrays.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace engine {

struct RecordedTexture {
    uint32_t Id = 0;  // the id the frame's batches name
    TextureData Data;
};

struct RecordedFrame {
    RenderFrame Frame;  // List holds the target, clear colour and clips (no quads)
    std::vector<RecordedTexture> Textures;
};

class FrameRecording {
public:
    // The frame's textures are read from the TextureStore; a released one is left out
    // (its batches draw nothing, as they would have). An error text on failure.
    static std::optional<std::string> Save(const RenderFrame& frame, const std::string& path);
    static std::optional<RecordedFrame> Load(const std::string& path, std::string* error);
};

}  // namespace engine
