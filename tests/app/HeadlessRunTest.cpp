#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/GameSetup.h"
#include "app/runner/HeadlessRun.h"
#include "engine/core/DumpRegistry.h"
#include "engine/core/Random.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRunTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterGame();
        _dir = fs::temp_directory_path() / ("tankgame_runner_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string WriteScript(const std::string& text) {
        fs::path path = _dir / "test.script";
        std::ofstream(path) << text;
        return path.string();
    }
    int Run(Options o) {
        _out.str("");
        _err.str("");
        return RunHeadless(o, _out, _err);
    }
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(_out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path _dir;
    std::ostringstream _out, _err;
};

TEST_F(HeadlessRunTest, WaitsTimeScaleAndDumpsTime) {
    Options o;
    o.ScriptPath = WriteScript(
        "{\"cmd\":\"wait\",\"frames\":3}\n"
        "\n"
        "{\"cmd\":\"dump\",\"what\":\"time\"}\n"
        "{\"cmd\":\"timescale\",\"value\":0.5}\n"
        "{\"cmd\":\"wait\",\"seconds\":1}\n"
        "{\"cmd\":\"dump\",\"what\":\"time\"}\n");
    ASSERT_EQ(Run(o), 0) << _err.str();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(_out.str().rfind("{\"dump\":\"time\"", 0), 0u) << "the dump name comes first";
    EXPECT_EQ(dumps[0]["frame"], 3);
    EXPECT_EQ(dumps[1]["frame"], 63) << "one second is exactly 60 frames";
    EXPECT_NEAR(dumps[1]["unscaledTime"].get<double>(), 63 / 60.0, 1e-5);
    EXPECT_NEAR(dumps[1]["time"].get<double>(), 3 / 60.0 + 0.5, 1e-5);
    EXPECT_EQ(dumps[1]["timeScale"], 0.5);
}

TEST_F(HeadlessRunTest, FrameLimitBoundsTheScriptAndExtendsIt) {
    Options o;
    o.Frames = 10;
    o.ScriptPath = WriteScript("{\"cmd\":\"wait\",\"frames\":100}\n{\"cmd\":\"dump\",\"what\":\"time\"}\n");
    ASSERT_EQ(Run(o), 0);
    EXPECT_TRUE(Dumps().empty()) << "the run stops at its limit";
    EXPECT_NE(_err.str().find("10 frames"), std::string::npos) << _err.str();

    Options longer;
    longer.Seconds = 2;
    longer.ScriptPath = WriteScript("{\"cmd\":\"wait\",\"frames\":1}\n");
    ASSERT_EQ(Run(longer), 0);
    EXPECT_NE(_err.str().find("120 frames"), std::string::npos) << _err.str();
}

TEST_F(HeadlessRunTest, BadLinesStopWithExitCodeTwoNamingTheLine) {
    struct Case {
        const char* Script;
        const char* Message;
    };
    const Case cases[] = {
        {"{\"cmd\":\"wait\",\"frames\":1}\n{\"cmd\":\"fly\"}\n", "test.script:2: unknown command 'fly'"},
        {"not json\n", "test.script:1: not a JSON object"},
        {"{\"frames\":1}\n", "test.script:1: missing \"cmd\""},
        {"{\"cmd\":\"wait\"}\n", "test.script:1: wait: wait needs"},
        {"{\"cmd\":\"wait\",\"frames\":-1}\n", "test.script:1: wait:"},
        {"{\"cmd\":\"wait\",\"frames\":4294967297}\n", "test.script:1: wait:"},
        {"{\"cmd\":\"wait\",\"seconds\":1e300}\n", "test.script:1: wait:"},
        {"{\"cmd\":\"timescale\",\"value\":\"x\"}\n", "test.script:1: timescale:"},
        {"{\"cmd\":\"dump\",\"what\":\"Nobody\"}\n", "test.script:1: dump: nothing to dump under 'Nobody'"},
    };
    for (const Case& c : cases) {
        Options o;
        o.ScriptPath = WriteScript(c.Script);
        EXPECT_EQ(Run(o), 2) << c.Script;
        EXPECT_NE(_err.str().find(c.Message), std::string::npos) << "got: " << _err.str();
    }
}

TEST_F(HeadlessRunTest, ManagersBecomeDumpableByRegistering) {
    engine::DumpRegistry::Register("Probe", [] { return nlohmann::json{{"kills", 7}}; });
    Options o;
    o.ScriptPath = WriteScript("{\"cmd\":\"dump\",\"what\":\"Probe\"}\n");
    ASSERT_EQ(Run(o), 0);
    ASSERT_EQ(Dumps().size(), 1u);
    EXPECT_EQ(Dumps()[0], (nlohmann::json{{"dump", "Probe"}, {"kills", 7}}));
}

TEST_F(HeadlessRunTest, SeedIsApplied) {
    Options o;
    o.Seed = 99;
    o.Frames = 1;
    ASSERT_EQ(Run(o), 0);
    EXPECT_EQ(engine::Random::CurrentSeed(), 99u);
}

// The real program, as players and CI start it.
std::string RunBinary(const std::string& args, int& exitCode) {
    // Never the user's own data directory.
    fs::path save = fs::temp_directory_path() / ("tankgame_binary_" + std::to_string(::getpid()));
    std::string cmd = std::string(TANKGAME_BINARY) + " --save " + save.string() + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    fs::remove_all(save);
    exitCode = WEXITSTATUS(status);
    return output;
}

TEST(TankgameBinaryTest, HeadlessRunAndBadArguments) {
    int code = -1;
    std::string out = RunBinary("--headless --frames 600", code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("600 frames"), std::string::npos) << out;
    out = RunBinary("--headless --frobnicate", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("unknown option '--frobnicate'"), std::string::npos) << out;
    out = RunBinary("--headless --frames ten", code);
    EXPECT_EQ(code, 2);
    out = RunBinary("--headless --seconds nan", code);
    EXPECT_EQ(code, 2) << out;
    out = RunBinary("--headless --seconds inf", code);
    EXPECT_EQ(code, 2) << out;
    out = RunBinary("--headless --script /nonexistent.script", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("cannot read script"), std::string::npos) << out;
}

}  // namespace
