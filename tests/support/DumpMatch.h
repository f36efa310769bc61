#pragma once
// The scenario rule for dump lines: every key of the expected object is present with an
// equal value; numbers agree within 1e-4 (relative above 1), arrays element by element.
// Keys the expectation leaves out are free to change.
#include <algorithm>
#include <cmath>
#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class DumpMatch {
public:
    // On a mismatch, why names the first differing path under at.
    static bool Matches(const nlohmann::json& expected, const nlohmann::json& actual, std::string& why,
                        const std::string& at) {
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

    // The JSON objects among the lines (the ones that start with '{'); other output is skipped.
    static std::vector<nlohmann::json> JsonLines(std::istream& in) {
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{", 0) == 0) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};
