// A seed plus a script replays a run exactly: the real program, run twice on one script,
// gives the same dumps, and screenshots taken along the way (at the default size and at
// sizes and shapes other than the headless screen's) change nothing that is dumped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shot {
    int Segment;  // taken before this segment's wait
    int Width = 0, Height = 0;  // 0: the command's default size
};

class ReplayTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("tankgame_replay_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // A bot-driven fight on level 1, dumped every 30 s for three minutes.
    std::string Script(const std::vector<Shot>& shots) const {
        std::ostringstream s;
        s << "{\"cmd\":\"fight\",\"tank\":1,\"level\":1}\n{\"cmd\":\"wait\",\"frames\":2}\n"
          << "{\"cmd\":\"bot\",\"on\":true}\n";
        for (int segment = 0; segment < 6; ++segment) {
            for (const Shot& shot : shots) {
                if (shot.Segment != segment) continue;
                s << "{\"cmd\":\"screenshot\",\"file\":\"" << (_dir / "shot.png").string() << "\"";
                if (shot.Width) s << ",\"width\":" << shot.Width << ",\"height\":" << shot.Height;
                s << "}\n";
            }
            s << "{\"cmd\":\"wait\",\"seconds\":30}\n";
            for (const char* what : {"FightMgr", "TankData", "MonsterMgr", "PickupMgr", "time"})
                s << "{\"cmd\":\"dump\",\"what\":\"" << what << "\"}\n";
        }
        return s.str();
    }

    // The dump lines of a run of the script with seed 11.
    std::string Run(const std::string& script) {
        fs::path scriptPath = _dir / "replay.script", out = _dir / "out.txt", err = _dir / "err.txt";
        std::ofstream(scriptPath) << script;
        fs::remove_all(_dir / "save");
        std::string cmd = std::string("'") + TANKGAME_BINARY + "' --headless --seed 11 --save '" +
                          (_dir / "save").string() + "' --script '" + scriptPath.string() + "' > '" + out.string() +
                          "' 2> '" + err.string() + "'";
        int status = std::system(cmd.c_str());
        std::ifstream errIn(err);
        std::string errText((std::istreambuf_iterator<char>(errIn)), {});
        EXPECT_EQ(WEXITSTATUS(status), 0) << errText;
        std::ifstream in(out);
        std::string dumps, line;
        while (std::getline(in, line))
            if (line.rfind("{\"dump\":", 0) == 0) dumps += line + "\n";
        return dumps;
    }

    fs::path _dir;
};

// The first dump line where two runs part, "" when they never do.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool moreA = static_cast<bool>(std::getline(ia, la)), moreB = static_cast<bool>(std::getline(ib, lb));
        if (!moreA && !moreB) return "";
        if (la != lb || moreA != moreB) return "dump " + std::to_string(n) + ":\n  " + la + "\n  " + lb;
    }
}

TEST_F(ReplayTest, ScreenshotsOfAnySizeLeaveTheRunAsItWas) {
    const std::string plain = Run(Script({}));
    ASSERT_EQ(std::count(plain.begin(), plain.end(), '\n'), 30) << plain;
    EXPECT_EQ(FirstDifference(Run(Script({})), plain), "") << "the same seed and script replay exactly";

    const std::vector<std::vector<Shot>> variants = {
        {{0}, {2}, {4}},                                          // the default 1280 x 720
        {{0, 64, 64}, {1, 800, 800}, {3, 333, 777}, {5, 1920, 1080}},  // other shapes, and the screen's own
    };
    for (const std::vector<Shot>& shots : variants) {
        EXPECT_EQ(FirstDifference(Run(Script(shots)), plain), "")
            << "first screenshot " << shots[0].Width << " x " << shots[0].Height;
    }
}

}  // namespace
