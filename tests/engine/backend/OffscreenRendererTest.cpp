/*
 * Renders frames off screen and checks single pixels of the result, both in memory and in PNG
 * files written by the screenshot command. Solid and Place put textures of one colour into the
 * scene, Capture draws it, and At reads back a pixel at a point that WorldView maps from world to
 * target. The renderer, the texture store and the test pattern switch are shared state, so the
 * test that turns the pattern on turns it off again. One test runs the game binary itself and
 * judges it by exit code, error output and picture.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/backend/sdl/offscreen/OffscreenRenderer.h"
#include "engine/backend/headless/RenderAutomation.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldView.h"

using namespace engine;

namespace {

constexpr int W = 640, H = 360;

// Channels are ints so that a failed check prints numbers; streaming uint8_t would print
// characters.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgba& c) { return o << c.r << "," << c.g << "," << c.b << "," << c.a; }

// The point is cut down to whole pixels and must lie inside the image: in a 640-wide one, (20, 20)
// reads from byte (20 * 640 + 20) * 4 = 51280.
Rgba At(const TextureData& img, Vec2 p) {
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const uint8_t* px = &img.Rgba[(static_cast<size_t>(y) * img.Width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
}

TextureId Solid(uint8_t r, uint8_t g, uint8_t b, int w = 32, int h = 32) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Alpha is 255 throughout, so a sprite hides what lies beneath it and the expected colours
    // need no blending.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
    return TextureStore::Instance().Create(w, h, std::move(px));
}

SpriteRenderer* Place(TextureId tex, Vec3 pos, int order, Vec3 euler = {}) {
    Node* n = Node::Create("s");
    n->SetPosition(pos);
    n->SetEulerAngles(euler);
    auto* r = n->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(tex));
    r->SetSortingOrder(order);
    return r;
}

}  // namespace

TEST(OffscreenRenderer, DrawsWorldSpritesThroughTheCameraAndUiOverThem) {
    Renderer::Instance().SetClearColor({0, 0, 0, 1});
    // A 1 x 1 unit red sprite at the origin, a green one half over it drawn above
    // (higher order), a blue one rotated 45 degrees to the right.
    Place(Solid(255, 0, 0), {0, 0, 0}, 0);
    // Green spans x from 0 to 1 and red from -0.5 to 0.5, so they share 0 to 0.5: the check at
    // 0.25 finds green because of its higher order.
    Place(Solid(0, 255, 0), {0.5f, 0, 0}, 1);
    Place(Solid(0, 0, 255), {-1.5f, 0, 0}, 0, {0, 45, 0});
    TextureId white = Solid(255, 255, 255, 4, 4);
    Renderer::Instance().AddProducer(RenderPass::Ui, [white](DrawList& l) {
        l.AddRect(white, {DrawLayer::Ui, 0}, {10, 10, 20, 20}, {0, 0, 1, 1}, Color::White());
    });
    std::optional<TextureData> img = OffscreenRenderer::Instance().Capture(W, H);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->Width, W);
    ASSERT_EQ(img->Height, H);
    WorldView view = WorldView::FromMainCamera(W, H);
    EXPECT_EQ(At(*img, view.ToTarget({-0.25f, 0, 0.25f})), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(*img, view.ToTarget({0.25f, 0, 0.25f})), (Rgba{0, 255, 0, 255}));  // over the red
    EXPECT_EQ(At(*img, view.ToTarget({0.9f, 0, -0.4f})), (Rgba{0, 255, 0, 255}));
    // The rotated square covers its centre's diagonal reach (0.7 units) but not its
    // unrotated corner.
    EXPECT_EQ(At(*img, view.ToTarget({-1.5f, 0, 0.65f})), (Rgba{0, 0, 255, 255}));
    // This point is 0.45 off the centre both ways: inside an unrotated square of half side 0.5,
    // but 0.45 * 1.41 = 0.64 out along the diagonal, past the 0.5 the rotated one reaches there.
    EXPECT_EQ(At(*img, view.ToTarget({-1.05f, 0, 0.45f})), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(*img, view.ToTarget({2.5f, 0, 1.5f})), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(*img, {20, 20}), (Rgba{255, 255, 255, 255}));
    // Three sprites and the UI rectangle, each with a texture of its own, so four quads make four
    // batches.
    EXPECT_EQ(Renderer::Instance().Stats().Quads, 4);
    EXPECT_EQ(Renderer::Instance().Stats().Batches, 4);
}

TEST(OffscreenRenderer, ScreenshotCommandWritesThePngAndRejectsBadLines) {
    RenderAutomation::ShowTestPattern(true);
    // The process id keeps test processes running at once from using the same file, and removing a
    // leftover makes sure the picture checked is this run's.
    auto path = std::filesystem::temp_directory_path() / ("offscreen_pattern_" + std::to_string(getpid()) + ".png");
    std::filesystem::remove(path);
    std::vector<RenderCommand> commands = RenderAutomation::Commands();
    auto screenshot = std::find_if(commands.begin(), commands.end(), [](auto& c) { return c.Name == "screenshot"; });
    ASSERT_NE(screenshot, commands.end());
    auto error = screenshot->Run({{"cmd", "screenshot"}, {"file", path.string()}, {"width", 320}, {"height", 180}});
    ASSERT_FALSE(error) << *error;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the order At expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    TextureData img;
    img.Width = rgba->w;
    img.Height = rgba->h;
    // Copies the rows as one block, which works because a row of 4-byte pixels needs no padding:
    // the pitch is width * 4, 1280 bytes here.
    img.Rgba.assign(static_cast<uint8_t*>(rgba->pixels), static_cast<uint8_t*>(rgba->pixels) + rgba->w * rgba->h * 4);
    SDL_FreeSurface(rgba);
    ASSERT_EQ(img.Width, 320);
    ASSERT_EQ(img.Height, 180);
    // Quadrants away from the centre square and the title strip.
    EXPECT_EQ(At(img, {40, 60}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(img, {280, 60}), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(img, {40, 150}), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(img, {280, 150}), (Rgba{255, 255, 255, 255}));
    // The checker: 45 px square at (137.5, 67.5), cells of 11.25 px, top-left black.
    EXPECT_EQ(At(img, {143, 73}), (Rgba{0, 0, 0, 255}));
    // 154 - 137.5 = 16.5 falls in the second cell, which runs from 11.25 to 22.5, while 143 -
    // 137.5 = 5.5 is in the first. One cell across or down flips the colour.
    EXPECT_EQ(At(img, {154, 73}), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(img, {143, 84}), (Rgba{255, 255, 0, 255}));
    std::filesystem::remove(path);

    EXPECT_TRUE(screenshot->Run({{"cmd", "screenshot"}}));
    EXPECT_TRUE(screenshot->Run({{"cmd", "screenshot"}, {"file", "x.png"}, {"width", 0}}));
    EXPECT_TRUE(screenshot->Run({{"cmd", "screenshot"}, {"file", "/nonexistent/dir/x.png"}}));
    RenderAutomation::ShowTestPattern(false);
    EXPECT_FALSE(RenderAutomation::TestPatternShown());
}

// A picture cut short is no picture: a write that fails (a full disk) fails the command,
// whichever way the frame was obtained.
TEST(OffscreenRenderer, AScreenshotOntoAFullDiskFails) {
    // On Linux this device opens for writing but fails writes as if the disk were full, so the
    // error has to be caught at the write and not at the open.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    auto error = RenderAutomation::Screenshot("/dev/full", 320, 180);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot write /dev/full"), std::string::npos) << *error;
    TextureData pixels;
    // Pixels handed straight to WritePng cover the path that needs no rendering.
    pixels.Width = 64;
    pixels.Height = 64;
    pixels.Rgba.assign(64 * 64 * 4, 200);
    error = RenderAutomation::WritePng(pixels, "/dev/full");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot write /dev/full"), std::string::npos) << *error;
}

TEST(OffscreenRenderer, TheHeadlessProgramTakesScreenshotsFromItsScript) {
    auto dir = std::filesystem::temp_directory_path() / ("headless_shot_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "s.script", shot = dir / "s.png";
    // The temporary stream is closed at the end of the statement, so the script is complete before
    // the child process reads it.
    std::ofstream(script) << "{\"cmd\":\"testpattern\",\"on\":true}\n{\"cmd\":\"wait\",\"frames\":3}\n"
                          << "{\"cmd\":\"screenshot\",\"file\":\"" << shot.string() << "\",\"width\":640,\"height\":360}\n"
                          << "{\"cmd\":\"screenshot\"}\n";
    std::string command = std::string("'") + TANKGAME_BINARY + "' --headless --script '" + script.string() +
                          "' > /dev/null 2> '" + (dir / "err.txt").string() + "'";
    int rc = std::system(command.c_str());
    std::ifstream errFile(dir / "err.txt");
    std::string err((std::istreambuf_iterator<char>(errFile)), {});
    // The last line lacks its file: the run stops there with exit code 2, naming the line.
    EXPECT_EQ(WEXITSTATUS(rc), 2) << err;
    EXPECT_NE(err.find(":4: "), std::string::npos) << err;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << err;
    EXPECT_EQ(loaded->w, 640);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + 300 * rgba->pitch + 600 * 4;
    EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), (Rgba{255, 255, 255, 255}));  // bottom-right quadrant
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove_all(dir);
}

// A change to part of a texture (a glyph joining an atlas page) reaches the drawn frame
// through the upload of that part alone, and what lies outside it stays as it was.
TEST(OffscreenRenderer, ARectangleChangedInATextureIsDrawnAndTheRestKept) {
    Renderer::Instance().SetClearColor({0, 0, 0, 1});
    std::vector<uint8_t> px(2 * 2 * 4, 255);
    for (int i = 0; i < 4; ++i) {
        bool left = i % 2 == 0;
        px[i * 4 + 0] = left ? 255 : 0, px[i * 4 + 1] = 0, px[i * 4 + 2] = left ? 0 : 255;
    }
    TextureId tex = TextureStore::Instance().Create(2, 2, px.data());
    Renderer::Instance().AddProducer(RenderPass::Ui, [tex](DrawList& l) {
        l.AddRect(tex, {DrawLayer::Ui, 0}, {0, 0, W, H}, {0, 0, 1, 1}, Color::White());
    });
    // This first capture gets the whole texture to the renderer, so that the later change can go
    // as a partial upload.
    std::optional<TextureData> before = OffscreenRenderer::Instance().Capture(W, H);
    ASSERT_TRUE(before);
    EXPECT_EQ(At(*before, {W * 0.75f, H * 0.5f}), (Rgba{0, 0, 255, 255}));
    TextureData* data = TextureStore::Instance().GetMutable(tex);
    for (int y = 0; y < 2; ++y) {
        // Texel 1 of each row, the right column: bytes 4 and 12.
        uint8_t* t = &data->Rgba[(y * 2 + 1) * 4];
        t[0] = 0, t[1] = 255, t[2] = 0;
    }
    data->Rgba[0] = 7;  // changed without being declared: must not be uploaded
    TextureStore::Instance().TouchRect(tex, 1, 0, 1, 2);
    std::optional<TextureData> after = OffscreenRenderer::Instance().Capture(W, H);
    ASSERT_TRUE(after);
    EXPECT_EQ(At(*after, {W * 0.75f, H * 0.5f}), (Rgba{0, 255, 0, 255}));
    // The sample at (160, 90) is texel (0, 0), whose red became 7 in the store; still reading 255
    // shows that only the declared column was uploaded.
    EXPECT_EQ(At(*after, {W * 0.25f, H * 0.25f}), (Rgba{255, 0, 0, 255}));
}
