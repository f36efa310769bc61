#pragma once
// The render commands of the automation vocabulary:
//   {"cmd":"screenshot","file":F}              the current frame as a PNG (optional
//                                              "width"/"height", default 1280 x 720);
//   {"cmd":"record_frame","file":F}            the current frame's draw list and textures
//                                              (FrameRecording.h; optional "width"/"height"
//                                              headless, drawn as a screenshot is);
//   {"cmd":"testpattern","on":B}               a fixed test card over everything.
// Headless, a screenshot renders offscreen with the software renderer, the UI laid out
// and the camera's aspect set for its size while it draws, then put back, so screenshots
// never change the run (a seed plus a script replays the same with or without them).
// While a window is open it reads back the window's own frame instead (the window size
// then wins), so the picture is what a player sees.
//
// The test card checks a display path end to end: four solid quadrants (top-left red,
// top-right green, bottom-left blue, bottom-right white), a 4 x 4 checker texture of
// black and yellow in a centred square of a quarter of the height, and a line of black
// text on a white strip along the top. The runner registers the commands:
//   for (auto& c : engine::RenderAutomation::Commands()) ScriptCommands::Register(c.Name, ...);
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct RenderCommand {
    std::string Name;
    // An error text stops the run; nothing on success.
    std::function<std::optional<std::string>(const nlohmann::json& line)> Run;
};

class RenderAutomation {
public:
    static std::vector<RenderCommand> Commands();

    // Writes the current frame to `path`; an error text on failure.
    static std::optional<std::string> Screenshot(const std::string& path, int width = 1280, int height = 720);
    // Writes the current frame's recording to `path`; an error text on failure.
    static std::optional<std::string> RecordFrame(const std::string& path, int width = 1280, int height = 720);
    static void ShowTestPattern(bool on);
    static bool TestPatternShown();

    // The open window registers how to read its frame back; empty when it closes.
    static void SetWindowCapture(std::function<std::optional<TextureData>()> capture);
    // Writes RGBA pixels as a PNG; an error text on failure.
    static std::optional<std::string> WritePng(const TextureData& pixels, const std::string& path);
};

}  // namespace engine
