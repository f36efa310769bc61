// Runs every tests/scenarios/NAME.script through the headless game, exactly as a player's
// automation would, and compares its dump lines with NAME.expect line by line (DumpMatch).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/DumpMatch.h"

namespace {

namespace fs = std::filesystem;

const fs::path ScenarioDir = fs::path(TANKGAME_SOURCE_DIR) / "tests" / "scenarios";

class ScenarioTest : public testing::TestWithParam<std::string> {};

TEST_P(ScenarioTest, DumpsMatchExpectation) {
    fs::path script = ScenarioDir / (GetParam() + ".script");
    fs::path expect = ScenarioDir / (GetParam() + ".expect");
    // Per process: another build's run of the same scenario must not share or delete the store.
    fs::path save = fs::temp_directory_path() / ("tankgame_scenario_" + GetParam() + "_" + std::to_string(::getpid()));
    std::string cmd = std::string(TANKGAME_BINARY) + " --headless --seed 1 --save " + save.string() +
                      " --script " + script.string() + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    fs::remove_all(save);
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;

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
