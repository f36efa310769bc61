// Runs every tests/scenarios/NAME.script through the headless game, exactly as a player's
// automation would, and compares its dump lines with NAME.expect: line by line, each
// expected object's keys must be present with equal values (numbers within 1e-4).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path ScenarioDir = fs::path(TANKGAME_SOURCE_DIR) / "tests" / "scenarios";

bool Matches(const nlohmann::json& expected, const nlohmann::json& actual, std::string& why, const std::string& at) {
    if (expected.is_number() && actual.is_number()) {
        double e = expected.get<double>(), a = actual.get<double>();
        if (std::fabs(e - a) <= 1e-4 * std::max(1.0, std::fabs(e))) return true;
        why = at + ": expected " + expected.dump() + ", got " + actual.dump();
        return false;
    }
    if (expected.is_object() && actual.is_object()) {
        for (auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) {
                why = at + "." + key + ": missing";
                return false;
            }
            if (!Matches(value, actual[key], why, at + "." + key)) return false;
        }
        return true;
    }
    if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
        for (size_t i = 0; i < expected.size(); ++i)
            if (!Matches(expected[i], actual[i], why, at + "[" + std::to_string(i) + "]")) return false;
        return true;
    }
    if (expected == actual) return true;
    why = at + ": expected " + expected.dump() + ", got " + actual.dump();
    return false;
}

std::vector<nlohmann::json> ReadJsonLines(std::istream& in) {
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{", 0) == 0) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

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
    auto actual = ReadJsonLines(actualStream);
    auto expected = ReadJsonLines(expectStream);
    ASSERT_EQ(actual.size(), expected.size()) << output;
    for (size_t i = 0; i < expected.size(); ++i) {
        std::string why;
        EXPECT_TRUE(Matches(expected[i], actual[i], why, "dump " + std::to_string(i + 1))) << why;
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
