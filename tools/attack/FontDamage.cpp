// Lays text out in damaged copies of the game's font: cut short at many lengths, bytes
// flipped, garbage, nothing. Each copy runs in a child process, so a crash is counted
// rather than ending the run; a copy must lay out a line of Chinese and Latin text at
// sizes 4 to 256 in every alignment without a crash, a hang or more than a few log lines
// (a broken font says so once, not on every label).
//
//   attack_font_damage [FONT]     (scripts/attack-fonts runs it; default: the game's font)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace {

using Bytes = std::vector<char>;

struct Damage {
    std::string Label;
    Bytes Content;
};

std::vector<Damage> Damages(const Bytes& font) {
    std::vector<Damage> out;
    out.push_back({"empty", {}});
    for (size_t n : {size_t(4), size_t(12), size_t(64), size_t(512), size_t(4096), font.size() / 100, font.size() / 10,
                     font.size() / 3, font.size() / 2, font.size() - font.size() / 10, font.size() - 1})
        out.push_back({"cut to " + std::to_string(n) + " bytes", Bytes(font.begin(), font.begin() + std::min(n, font.size()))});
    std::mt19937 rng(1);
    for (int round = 0; round < 12; ++round) {
        Bytes b = font;
        // Early bytes hold the tables' directory: aim there half the time.
        size_t span = round % 2 ? b.size() : std::min<size_t>(b.size(), 4096);
        for (int k = 0; k < 16; ++k) b[rng() % span] ^= static_cast<char>(1 + rng() % 255);
        out.push_back({"flipped bytes " + std::to_string(round), b});
    }
    Bytes garbage(1 << 20);
    for (char& c : garbage) c = static_cast<char>(rng());
    out.push_back({"1 MB of garbage", garbage});
    return out;
}

// Runs in the child: lays out and rasterises text; exits 0 when done, 3 when more than a
// few lines were logged.
[[noreturn]] void LayOut(const std::string& path) {
    engine::Log::SetQuiet(true);
    engine::Log::SetCapture(true);
    engine::Font::SetDefaultPath(path);
    const char* texts[] = {"等级 12 坦克", "Level up! 0123456789", "\xE2\x96\xA1?", "混合 mixed テキスト"};
    for (float size : {4.0f, 13.0f, 32.0f, 100.0f, 256.0f, 1000.0f})
        for (const char* text : texts)
            for (auto align : {engine::TextAlign::Left, engine::TextAlign::Center, engine::TextAlign::Right}) {
                engine::TextStyle style;
                style.Size = size;
                style.Align = align;
                style.BoxWidth = 300;
                style.Wrap = true;
                engine::TextLayout layout = engine::TextLayout::Build(text, style);
                (void)layout.VisibleCount();
            }
    size_t lines = engine::Log::Captured().size();
    for (const auto& line : engine::Log::Captured()) std::fprintf(stderr, "    logged: %s\n", line.Text.c_str());
    _exit(lines > 3 ? 3 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string source = argc > 1 ? argv[1] : engine::Font::DefaultPath();
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "font-damage: cannot read %s\n", source.c_str());
        return 2;
    }
    const Bytes font((std::istreambuf_iterator<char>(in)), {});
    const std::string path = std::filesystem::temp_directory_path() / ("font-damage-" + std::to_string(getpid()) + ".ttc");
    int failed = 0, cases = 0;
    for (const Damage& d : Damages(font)) {
        ++cases;
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(d.Content.data(), static_cast<std::streamsize>(d.Content.size()));
        std::fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            alarm(60);
            LayOut(path);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
        ++failed;
        if (WIFSIGNALED(status))
            std::printf("FAIL %s: killed by signal %d%s\n", d.Label.c_str(), WTERMSIG(status),
                        WTERMSIG(status) == SIGALRM ? " (hung)" : "");
        else
            std::printf("FAIL %s: exit %d%s\n", d.Label.c_str(), WEXITSTATUS(status),
                        WEXITSTATUS(status) == 3 ? " (logged more than 3 lines)" : "");
    }
    std::filesystem::remove(path);
    std::printf("font-damage: %d damaged fonts, %d laid out cleanly, %d failed\n", cases, cases - failed, failed);
    return failed ? 1 : 0;
}
