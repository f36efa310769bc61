// A popup over a page in the headless game: the screens are opened as the game's own
// code would, then tests/scenarios/ui/NAME.script runs through the headless runner; its
// dumps must match NAME.expect and its screenshots must show the popup and the tips bar
// where the templates put them. Screenshots stay in <build>/screenshots for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/GameSetup.h"
#include "app/runner/HeadlessRun.h"
#include "framework/ui/UiFixture.h"
#include "support/DumpMatch.h"

using namespace uitest;

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int R, G, B;
};

// An RGBA copy of a PNG, rows top to bottom.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return;
        _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(_surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Ok() const { return _surface != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels brighter than `level` on every channel in [x0, x1) x [y0, y1).
    int CountBright(int x0, int y0, int x1, int y1, int level) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb c = At(x, y);
                n += c.R > level && c.G > level && c.B > level;
            }
        return n;
    }

private:
    SDL_Surface* _surface = nullptr;
};

::testing::AssertionResult Near(const Picture& pic, int x, int y, Rgb want, int tolerance = 8) {
    Rgb got = pic.At(x, y);
    if (std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
        std::abs(got.B - want.B) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.R << "," << got.G << ","
                                         << got.B << ", expected about " << want.R << "," << want.G << "," << want.B;
}

class LmUiScenarioTest : public UiFixture {
protected:
    void SetUp() override {
        RegisterGame();
        _shots = fs::path(TANKGAME_BINARY).parent_path() / "screenshots";
        fs::create_directories(_shots);
    }

    // Runs tests/scenarios/ui/NAME.script and checks its dumps against NAME.expect.
    void RunScenario(const std::string& name) {
        fs::path dir = fs::path(TANKGAME_SOURCE_DIR) / "tests" / "scenarios" / "ui";
        std::ifstream source(dir / (name + ".script"));
        ASSERT_TRUE(source) << "missing " << name << ".script";
        std::stringstream text;
        for (std::string line; std::getline(source, line);) {
            for (size_t at = line.find("{SHOTS}"); at != std::string::npos; at = line.find("{SHOTS}"))
                line.replace(at, 7, _shots.string());
            text << line << "\n";
        }
        fs::path script = _shots / (name + ".script");
        std::ofstream(script) << text.str();

        Options options;
        options.Headless = true;
        options.Seed = 1;
        options.ScriptPath = script.string();
        std::ostringstream out, err;
        ASSERT_EQ(RunHeadless(options, out, err), 0) << err.str();

        std::istringstream actualStream(out.str());
        std::ifstream expectStream(dir / (name + ".expect"));
        ASSERT_TRUE(expectStream) << "missing " << name << ".expect";
        auto actual = DumpMatch::JsonLines(actualStream);
        auto expected = DumpMatch::JsonLines(expectStream);
        ASSERT_EQ(actual.size(), expected.size()) << out.str();
        for (size_t i = 0; i < expected.size(); ++i) {
            std::string why;
            EXPECT_TRUE(DumpMatch::Matches(expected[i], actual[i], why, "dump " + std::to_string(i + 1))) << why;
        }
    }

    fs::path _shots;
};

TEST_F(LmUiScenarioTest, PopupOverPageWithATipShowsWhereItsTemplatesSay) {
    // What the boot flow will do: the root canvas opens a page, something opens a popup
    // over it and a message shows.
    LmCanvas* canvas = MakeCanvas(PagePath);
    ASSERT_NE(canvas, nullptr);
    Ui().AddUI(PopupA, LmEUiLayer::Popup);
    Ui().ShowTipsBar("金币不足", 2);
    ASSERT_NO_FATAL_FAILURE(RunScenario("popup_over_page"));

    // 1280 x 720, canvas scale 2/3. The page (0.1, 0.2, 0.45) lies under the popup's
    // half-black veil; the popup's 800 x 500 orange panel is centred, its close button
    // at its top right; the tips bar (960 x 96, 0.85 opaque near-black) has risen to 360
    // units above the centre, with its white text in the middle.
    Picture open(_shots / "popup_over_page.png");
    ASSERT_TRUE(open.Ok()) << IMG_GetError();
    ASSERT_EQ(open.Width(), 1280);
    ASSERT_EQ(open.Height(), 720);
    EXPECT_TRUE(Near(open, 640, 360, {255, 128, 0})) << "panel centre";
    EXPECT_TRUE(Near(open, 380, 210, {255, 128, 0})) << "panel, near its top left corner";
    EXPECT_TRUE(Near(open, 867, 232, {230, 230, 230})) << "the popup's close button";
    EXPECT_TRUE(Near(open, 1000, 650, {13, 26, 57})) << "veiled page";
    EXPECT_TRUE(Near(open, 330, 100, {19, 21, 30})) << "tips bar, left of its text";
    EXPECT_TRUE(Near(open, 300, 100, {13, 26, 57})) << "just left of the tips bar";
    EXPECT_TRUE(Near(open, 640, 80, {13, 26, 57})) << "just above the tips bar";
    EXPECT_GT(open.CountBright(520, 90, 760, 150, 200), 100) << "the message's glyphs";
    EXPECT_EQ(open.CountBright(0, 300, 300, 720, 200), 0) << "no text or panel on the veiled left";

    // Closed by its button: the page shows unveiled, the tip is still up.
    Picture closed(_shots / "popup_closed.png");
    ASSERT_TRUE(closed.Ok()) << IMG_GetError();
    EXPECT_TRUE(Near(closed, 640, 360, {26, 51, 115})) << "the page where the panel was";
    EXPECT_GT(closed.CountBright(520, 90, 760, 150, 200), 100) << "the message's glyphs";
}

}  // namespace
