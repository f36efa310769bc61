// Runs every tests/scenarios/NAME.script through the headless game, exactly as a player's
// automation would, and compares its dump lines with NAME.expect line by line (DumpMatch).
//
// Two optional companions:
// - NAME.save.json: an object of settings (integer, number or string values) written to
//   the scenario's store before the game starts: a save from an earlier session;
// - NAME.then: a second script run once the first has exited, on the same store (a
//   restart); its dump lines follow the first run's in NAME.expect.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/SettingsStore.h"
#include "support/DumpMatch.h"

namespace {

namespace fs = std::filesystem;

const fs::path ScenarioDir = fs::path(TANKGAME_SOURCE_DIR) / "tests" / "scenarios";

class ScenarioTest : public testing::TestWithParam<std::string> {
protected:
    // Per process: another build's run of the same scenario must not share or delete the store.
    fs::path Save = fs::temp_directory_path() / ("tankgame_scenario_" + GetParam() + "_" + std::to_string(::getpid()));

    void TearDown() override { fs::remove_all(Save); }

    // The game's output for one script on the scenario's store; false when it failed. The
    // device is a Chinese one whatever this machine's locale, so a first start picks "zh".
    bool Run(const fs::path& script, std::string& output) const {
        std::string cmd = "LANG=zh_CN.UTF-8 LANGUAGE=zh_CN.UTF-8 " + std::string(TANKGAME_BINARY) + " --headless --seed 1 --save " + Save.string() +
                          " --script " + script.string() + " 2>/dev/null";
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return false;
        char buffer[4096];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        return WEXITSTATUS(pclose(pipe)) == 0;
    }

    void WriteSave(const fs::path& file) const {
        std::ifstream in(file);
        nlohmann::json settings = nlohmann::json::parse(in);
        engine::SettingsStore& store = engine::SettingsStore::Open(Save.string());
        for (auto& [key, value] : settings.items()) {
            if (value.is_number_integer())
                store.SetInt(key, value.get<int>());
            else if (value.is_number())
                store.SetFloat(key, value.get<float>());
            else
                store.SetString(key, value.get<std::string>());
        }
        engine::SettingsStore::Close();
    }
};

TEST_P(ScenarioTest, DumpsMatchExpectation) {
    fs::path script = ScenarioDir / (GetParam() + ".script");
    fs::path expect = ScenarioDir / (GetParam() + ".expect");
    fs::path saveFile = ScenarioDir / (GetParam() + ".save.json");
    fs::path then = ScenarioDir / (GetParam() + ".then");
    if (fs::exists(saveFile)) { ASSERT_NO_THROW(WriteSave(saveFile)); }
    std::string output;
    ASSERT_TRUE(Run(script, output)) << output;
    if (fs::exists(then)) { ASSERT_TRUE(Run(then, output)) << output; }

    std::istringstream actualStream(output);
    std::ifstream expectStream(expect);
    ASSERT_TRUE(expectStream) << "missing " << expect;
    auto actual = DumpMatch::JsonLines(actualStream);
    auto expected = DumpMatch::JsonLines(expectStream);
    ASSERT_EQ(actual.size(), expected.size()) << output;
    for (size_t i = 0; i < expected.size(); ++i) {
        std::string why;
        EXPECT_TRUE(DumpMatch::Matches(expected[i], actual[i], why, "dump " + std::to_string(i + 1))) << why;
    }
}

std::vector<std::string> Scenarios() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(ScenarioDir))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(All, ScenarioTest, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
