/*
 * Carries out the scripted picture commands: saving a screenshot, recording a frame and switching
 * a test card. Commands pairs each name with a function that checks the JSON line and then calls
 * the matching public method. Whether a window registered a capture function decides where a
 * picture comes from: the window's own pixels, or an offscreen render. The capture and the test
 * card's state live in function-local statics shared by all calls.
 */
#include "engine/backend/headless/RenderAutomation.h"

#include <nlohmann/json.hpp>

#include "engine/backend/headless/FrameRecording.h"
#include "engine/backend/sdl/offscreen/OffscreenRenderer.h"
#include "engine/backend/sdl/offscreen/PngFile.h"
#include "engine/core/JsonRead.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {

// Handed out by reference so SetWindowCapture can assign through it. An empty function means no
// window, which is what Screenshot and RecordFrame test.
std::function<std::optional<TextureData>()>& WindowCapture() {
    static std::function<std::optional<TextureData>()> capture;
    return capture;
}

// Producer is the renderer's handle, 0 when none was added. Checker outlives a hide, so showing
// the card again can reuse the texture.
struct Pattern {
    int Producer = 0;
    TextureId Checker;
};

Pattern& PatternState() {
    static Pattern pattern;
    return pattern;
}

TextureId CheckerTexture() {
    std::vector<uint8_t> px(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &px[(y * 4 + x) * 4];
            // Odd x + y is yellow, so the top-left texel (0,0) is black and (1,0) is yellow.
            bool yellow = (x + y) % 2 == 1;
            p[0] = p[1] = yellow ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    return TextureStore::Instance().Create(4, 4, std::move(px), "testpattern/checker");
}

// Called by the renderer as a producer, sized from the list's target. At 1280 x 720 the quadrants
// are 640 x 360, the checker is 180 square at (550, 270) and the strip is 60 high. The second
// number of the sort key rises from 0 to 2 to put the checker and strip over the quadrants and the
// text over the strip.
void DrawPattern(DrawList& list) {
    // Above any UI layer the game uses.
    const int32_t layer = 1 << 30;
    float w = static_cast<float>(list.TargetWidth), h = static_cast<float>(list.TargetHeight);
    const Rect whole{0, 0, 1, 1};
    list.AddRect({}, {layer, 0}, {0, 0, w / 2, h / 2}, whole, {1, 0, 0, 1});
    list.AddRect({}, {layer, 0}, {w / 2, 0, w / 2, h / 2}, whole, {0, 1, 0, 1});
    list.AddRect({}, {layer, 0}, {0, h / 2, w / 2, h / 2}, whole, {0, 0, 1, 1});
    list.AddRect({}, {layer, 0}, {w / 2, h / 2, w / 2, h / 2}, whole, {1, 1, 1, 1});
    Pattern& p = PatternState();
    // Made on first use, and again if the store has dropped the texture since the last frame.
    if (!TextureStore::Instance().Get(p.Checker)) p.Checker = CheckerTexture();
    float side = h / 4;
    list.AddRect(p.Checker, {layer, 1}, {(w - side) / 2, (h - side) / 2, side, side}, whole, Color::White());
    list.AddRect({}, {layer, 1}, {0, 0, w, h / 12}, whole, Color::White());
    TextStyle style;
    style.Size = h / 24;
    style.Tint = {0, 0, 0, 1};
    TextLayout::Build("测试图 Test card 0123", style)
        .AppendTo(list, Affine2::Translate({h / 48, h / 48}), {layer, 2});
}

// The optional "width" and "height" of a drawing command; an error text for bad ones.
std::optional<std::string> ReadSize(const nlohmann::json& line, const char* command, int& width, int& height) {
    // An absent key keeps the caller's default, so "width":640 alone gives 640 x 720.
    for (auto [key, value] : {std::pair{"width", &width}, std::pair{"height", &height}}) {
        if (!line.contains(key)) continue;
        std::optional<long long> pixels = JsonRead::Integer(line[key], 1, 8192);
        if (!pixels) return std::string(command) + " \"" + key + "\" must be a whole number from 1 to 8192";
        *value = static_cast<int>(*pixels);
    }
    return std::nullopt;
}

// Must run before a command reads line["file"] as a string, since the handlers do so without
// checking its type again.
std::optional<std::string> FileOf(const nlohmann::json& line, const char* command) {
    if (!line.contains("file") || !line["file"].is_string() || line["file"].get<std::string>().empty())
        return std::string(command) + " needs a \"file\"";
    return std::nullopt;
}

}  // namespace

std::vector<RenderCommand> RenderAutomation::Commands() {
    return {
        {"screenshot",
         [](const nlohmann::json& line) -> std::optional<std::string> {
             if (auto error = FileOf(line, "screenshot")) return error;
             int width = 1280, height = 720;
             if (auto error = ReadSize(line, "screenshot", width, height)) return error;
             return Screenshot(line["file"].get<std::string>(), width, height);
         }},
        {"record_frame",
         [](const nlohmann::json& line) -> std::optional<std::string> {
             if (auto error = FileOf(line, "record_frame")) return error;
             int width = 1280, height = 720;
             if (auto error = ReadSize(line, "record_frame", width, height)) return error;
             return RecordFrame(line["file"].get<std::string>(), width, height);
         }},
        {"testpattern",
         [](const nlohmann::json& line) -> std::optional<std::string> {
             if (!line.contains("on") || !line["on"].is_boolean()) return "testpattern needs \"on\": true or false";
             ShowTestPattern(line["on"].get<bool>());
             return std::nullopt;
         }},
    };
}

// With a capture registered, width and height are ignored, and a failed read-back is an error,
// with no fallback to an offscreen picture.
std::optional<std::string> RenderAutomation::Screenshot(const std::string& path, int width, int height) {
    if (WindowCapture()) {
        std::optional<TextureData> pixels = WindowCapture()();
        if (!pixels) return "cannot read back the window's frame";
        return WritePng(*pixels, path);
    }
    return OffscreenRenderer::Instance().SavePng(path, width, height);
}

std::optional<std::string> RenderAutomation::RecordFrame(const std::string& path, int width, int height) {
    // A window's frame is the one it last drew; headless, one is drawn offscreen.
    if (!WindowCapture() && !OffscreenRenderer::Instance().Render(width, height)) return std::string("cannot render offscreen");
    // Save takes whatever frame the renderer holds, so the headless render above has to come
    // first; its pixels are not used here.
    return FrameRecording::Save(Renderer::Instance().Frame(), path);
}

std::optional<std::string> RenderAutomation::WritePng(const TextureData& pixels, const std::string& path) {
    return PngFile::Write(pixels, path);
}

// Repeated calls are harmless: a second "on" adds no second producer. After a renderer reset the
// old handle no longer counts as shown, so "on" registers the card again.
void RenderAutomation::ShowTestPattern(bool on) {
    Pattern& p = PatternState();
    Renderer& renderer = Renderer::Instance();
    if (on && !TestPatternShown()) p.Producer = renderer.AddProducer(RenderPass::Ui, DrawPattern);
    if (!on && p.Producer) {
        renderer.RemoveProducer(p.Producer);
        p.Producer = 0;
    }
}

// The renderer's reset (tests) drops the producer behind our back: ask it.
bool RenderAutomation::TestPatternShown() {
    int handle = PatternState().Producer;
    return handle != 0 && Renderer::Instance().HasProducer(handle);
}

// Passing an empty function sends later screenshots and recordings back to offscreen rendering.
void RenderAutomation::SetWindowCapture(std::function<std::optional<TextureData>()> capture) {
    WindowCapture() = std::move(capture);
}

}  // namespace engine
