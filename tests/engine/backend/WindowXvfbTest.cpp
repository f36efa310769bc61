// Opens the real game window on a private X server (Xvfb), drives it through the
// automation script for a few seconds and checks the pixels the window's renderer read
// back. Skipped only when Xvfb is not installed.
#include <gtest/gtest.h>

#include "engine/backend/XvfbServer.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(WindowXvfb, RunsTheWindowForSecondsAndReadsBackItsFrame) {
    std::string binary = FindXvfb();
    if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbServer server(binary);
    ASSERT_FALSE(server.Display.empty()) << "Xvfb did not report a display";

    fs::path dir = fs::temp_directory_path() / ("tankgame_window_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "window.script", shot = dir / "window.png", out = dir / "out.txt", err = dir / "err.txt";
    std::ofstream(script) << "{\"cmd\":\"testpattern\",\"on\":true}\n"
                          << "{\"cmd\":\"wait\",\"seconds\":3}\n"
                          << "{\"cmd\":\"dump\",\"what\":\"time\"}\n"
                          << "{\"cmd\":\"screenshot\",\"file\":\"" << shot.string() << "\"}\n";
    // Not --headless: the real window. The test environment names the dummy video
    // driver for headless tests; the window must pick the X11 one. Under the sanitizer
    // build, leak checking is off for this child only: Mesa's GL driver and D-Bus keep a
    // few hundred bytes past exit from libraries SDL has unloaded by then, which
    // LeakSanitizer can neither attribute nor suppress. Every other check stays on.
    std::string command = "env -u SDL_VIDEODRIVER DISPLAY=" + server.Display +
                          " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" +
                          std::string(TANKGAME_BINARY) + "' --script '" + script.string() + "' > '" + out.string() +
                          "' 2> '" + err.string() + "'";
    int rc = std::system(command.c_str());
    std::string stdoutText = Slurp(out), stderrText = Slurp(err);
    ASSERT_EQ(rc, 0) << stderrText;
    EXPECT_NE(stderrText.find("video driver: x11"), std::string::npos) << stderrText;
    EXPECT_EQ(stderrText.find("running headless"), std::string::npos) << stderrText;
    EXPECT_NE(stdoutText.find("\"frame\":180"), std::string::npos) << stdoutText;

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(img->w, 1280);
    ASSERT_EQ(img->h, 720);
    auto at = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4;
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    EXPECT_EQ(at(160, 200), "255,0,0");       // top-left quadrant
    EXPECT_EQ(at(1120, 200), "0,255,0");      // top-right
    EXPECT_EQ(at(160, 600), "0,0,255");       // bottom-left
    EXPECT_EQ(at(1120, 600), "255,255,255");  // bottom-right
    // The checker: a 180 px square centred, 45 px cells, top-left cell black.
    EXPECT_EQ(at(572, 292), "0,0,0");
    EXPECT_EQ(at(617, 292), "255,255,0");
    EXPECT_EQ(at(572, 337), "255,255,0");
    EXPECT_EQ(at(707, 427), "0,0,0");
    // The title strip is white with black text: some dark pixels, mostly white.
    int dark = 0, light = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4;
            (p[0] < 64 ? dark : light) += p[0] < 64 || p[0] > 192;
        }
    EXPECT_GT(dark, 500);
    EXPECT_GT(light, 20000);
    SDL_FreeSurface(img);
    fs::remove_all(dir);
}

TEST(WindowXvfb, WithoutADisplayTheGameRunsHeadless) {
    fs::path err = fs::temp_directory_path() / ("tankgame_nodisplay_" + std::to_string(getpid()) + ".txt");
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy '" +
                          std::string(TANKGAME_BINARY) + "' --frames 5 > /dev/null 2> '" + err.string() + "'";
    int rc = std::system(command.c_str());
    std::string stderrText = Slurp(err);
    fs::remove(err);
    EXPECT_EQ(rc, 0) << stderrText;
    EXPECT_NE(stderrText.find("running headless"), std::string::npos) << stderrText;
    EXPECT_NE(stderrText.find("headless run: 5 frames"), std::string::npos) << stderrText;
}
