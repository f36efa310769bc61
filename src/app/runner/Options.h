#pragma once
// The command line of tankgame.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool Headless = false;
    std::optional<int> Frames;        // --frames N: stop after N frames in all
    std::optional<double> Seconds;    // --seconds S: stop after S seconds of game frames
    std::optional<uint64_t> Seed;     // --seed N
    std::string SaveDir;              // --save DIR ("" = the user's data directory)
    std::string ScriptPath;           // --script FILE
    std::optional<int> FightTank;     // --fight TANK LEVEL
    std::optional<int> FightLevel;
    bool Help = false;
};

struct ParseResult {
    std::optional<Options> Value;
    std::string Error;  // set when Value is empty
};

ParseResult ParseOptions(int argc, char** argv);
const char* UsageText();
