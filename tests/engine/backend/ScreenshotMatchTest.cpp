// A headless screenshot is the window's picture: one UI frame (nine-slice boxes at
// fractional places, one cut from the middle of an atlas, under a full-screen dimming
// overlay) drawn by the window's renderer on a private X server and by the offscreen
// software renderer must agree pixel for pixel within a small tolerance. Skipped only
// when Xvfb is not installed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/backend/XvfbServer.h"
#include "engine/backend/sdl/offscreen/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiSetup.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int ShotW = 1280, ShotH = 720;

// A 48 x 16 atlas: a 16 px box frame (4 px light border, red middle) between two green
// squares that must never show.
SpritePtr FrameSprite() {
    std::vector<uint8_t> px(48 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x) {
            uint8_t* p = &px[(y * 48 + x) * 4];
            int lx = x - 16;
            bool box = lx >= 0 && lx < 16, border = box && (lx < 4 || lx >= 12 || y < 4 || y >= 12);
            p[0] = box ? (border ? 230 : 200) : 0;
            p[1] = box ? (border ? 230 : 60) : 255;
            p[2] = box ? (border ? 230 : 60) : 0;
            p[3] = 255;
        }
    TextureId tex = TextureStore::Instance().Create(48, 16, std::move(px), "frame");
    auto sprite = std::make_shared<Sprite>(*Sprite::Create(tex, Rect{16, 0, 16, 16}, "frame"));
    sprite->BorderLeft = sprite->BorderRight = sprite->BorderTop = sprite->BorderBottom = 4;
    return sprite;
}

Node* Box(Node* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    Node* n = Node::Create("box", parent);
    RectTransform& rt = RectTransform::Of(*n);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return n;
}

// The canvas (1920 x 1080 reference, so 2/3 scale at 1280 x 720) with three framed boxes
// at fractional places and sizes, and a half-black overlay over the whole screen.
void BuildScene() {
    UiSetup::RegisterAll();
    UiDrawer::Install();
    Renderer::Instance().SetClearColor({0.25f, 0.35f, 0.5f, 1});
    Node* root = Node::Create("Canvas");
    root->AddComponent<Canvas>();
    SpritePtr frame = FrameSprite();
    const Vec2 centre{0.5f, 0.5f};
    const Vec2 places[3][2] = {{{-500.3f, 200.7f}, {301.1f, 203.3f}},
                               {{10.45f, -100.2f}, {455.5f, 150.9f}},
                               {{480.8f, 250.35f}, {123.7f, 377.1f}}};
    for (const auto& place : places) {
        auto* image = Box(root, centre, centre, place[0], place[1])->AddComponent<Image>();
        image->SetSprite(frame);
        image->Type = ImageType::Sliced;
    }
    auto* overlay = Box(root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Image>();
    overlay->Tint = {0, 0, 0, 0.5f};
}

// Opens the window on `display`, draws the scene once and writes its pixels to `path`
// (width, height, then RGBA rows). The exit code says how it went.
int DrawInWindow(const std::string& display, const std::string& path) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    SdlWindow window;
    if (!window.Open({"match", ShotW, ShotH, false, false})) return 10;
    if (window.OutputWidth() != ShotW || window.OutputHeight() != ShotH) return 11;
    if (window.RendererName() == "software") return 12;  // nothing to compare against
    std::optional<TextureData> pixels = window.CaptureFrame();
    if (!pixels) return 13;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 14;
    int size[2] = {pixels->Width, pixels->Height};
    bool ok = std::fwrite(size, sizeof size, 1, out) == 1 &&
              std::fwrite(pixels->Rgba.data(), 1, pixels->Rgba.size(), out) == pixels->Rgba.size();
    return std::fclose(out) == 0 && ok ? 0 : 15;
}

std::optional<TextureData> ReadPixelFile(const std::string& path) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    TextureData pixels;
    int size[2] = {0, 0};
    bool ok = std::fread(size, sizeof size, 1, in) == 1 && size[0] > 0 && size[1] > 0;
    if (ok) {
        pixels.Width = size[0];
        pixels.Height = size[1];
        pixels.Rgba.resize(static_cast<size_t>(size[0]) * size[1] * 4);
        ok = std::fread(pixels.Rgba.data(), 1, pixels.Rgba.size(), in) == pixels.Rgba.size();
    }
    std::fclose(in);
    return ok ? std::optional<TextureData>(std::move(pixels)) : std::nullopt;
}

}  // namespace

TEST(ScreenshotMatch, TheOffscreenPictureIsTheWindowsPicture) {
    std::string binary = FindXvfb();
    if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer server(binary);
    ASSERT_FALSE(server.Display.empty()) << "Xvfb did not report a display";
    BuildScene();

    // The window draws in a child that leaves with _exit, so the GL driver's teardown
    // (see WindowXvfbTest) never reaches this process.
    std::string path =
        (std::filesystem::temp_directory_path() / ("tankgame_match_" + std::to_string(getpid()) + ".rgba")).string();
    pid_t pid = fork();
    if (pid == 0) _exit(DrawInWindow(server.Display, path));
    int status = 0;
    waitpid(pid, &status, 0);
    // 10 open, 11 size, 12 the window itself drew in software, 13 read back, 14/15 write.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 12) GTEST_SKIP() << "the window renders in software too";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "window child: " << status;
    std::optional<TextureData> window = ReadPixelFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(window);

    std::optional<TextureData> offscreen = OffscreenRenderer::Instance().Capture(ShotW, ShotH);
    ASSERT_TRUE(offscreen);
    ASSERT_EQ(window->Width, ShotW);
    ASSERT_EQ(window->Height, ShotH);

    // Pixels that differ by more than a rounding step, and the rows and columns they
    // gather in: a seam or an undimmed edge is a whole line of them.
    int bad = 0, worstRow = -1, worstRowCount = 0, worstColumn = -1, worstColumnCount = 0;
    std::vector<int> rows(ShotH), columns(ShotW);
    for (int y = 0; y < ShotH; ++y)
        for (int x = 0; x < ShotW; ++x) {
            const uint8_t* a = &window->Rgba[(static_cast<size_t>(y) * ShotW + x) * 4];
            const uint8_t* b = &offscreen->Rgba[(static_cast<size_t>(y) * ShotW + x) * 4];
            int diff = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
            if (diff <= 8) continue;
            ++bad, ++rows[y], ++columns[x];
        }
    for (int y = 0; y < ShotH; ++y)
        if (rows[y] > worstRowCount) worstRow = y, worstRowCount = rows[y];
    for (int x = 0; x < ShotW; ++x)
        if (columns[x] > worstColumnCount) worstColumn = x, worstColumnCount = columns[x];
    std::ostringstream where;
    where << bad << " pixels differ; row " << worstRow << " has " << worstRowCount << ", column " << worstColumn
          << " has " << worstColumnCount;
    // Box edges at half-pixel places may round either way: a few pixels, never a line.
    EXPECT_LE(bad, ShotW * ShotH / 2000) << where.str();
    EXPECT_LE(worstRowCount, 8) << where.str();
    EXPECT_LE(worstColumnCount, 8) << where.str();
}
