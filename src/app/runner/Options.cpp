/*
 * Turns the command line into Options in one pass from left to right. The first bad argument ends
 * the parse with a reason and no Value, which is how the caller tells failure from success. A
 * repeated option overwrites its earlier value.
 */
#include "app/runner/Options.h"

#include <charconv>
#include <cstring>

#include "sdk/report/LocalLoginSdk.h"

namespace {

// About 30 years of frames: the frame limit stays far inside its integer.
constexpr double MaxSeconds = 1e9;

// Accepts a text only if all of it is the number and it fits T. "12" passes; "12x" stops early,
// and an empty text or an overflow sets the error. For an unsigned T a minus sign fails too.
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

const char* UsageText() {
    return "usage: tankgame [--headless] [--frames N] [--seconds S] [--seed N] [--save DIR]\n"
           "                [--script FILE] [--fight TANK LEVEL] [--login-fail]\n";
}

ParseResult ParseOptions(int argc, char** argv) {
    Options o;
    auto fail = [](const std::string& why) { return ParseResult{std::nullopt, why}; };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Tells whether count more arguments follow. With argc 3 and i at 1, one does but two do
        // not. It is tested first in each condition, so argv is not read past its end.
        auto need = [&](int count) { return i + count < argc; };
        if (arg == "--headless") {
            o.Headless = true;
        } else if (arg == "--login-fail") {  // the login stand-in fails every login (tests the retry path)
            // Takes effect during the parse instead of through Options, so it holds even if a
            // later argument is refused.
            LocalLoginSdk::SetFailRequested(true);
        } else if (arg == "--help" || arg == "-h") {
            o.Help = true;
        } else if (arg == "--frames") {
            int n = 0;
            if (!need(1) || !ParseNumber(argv[++i], n) || n < 0) return fail("--frames needs a whole number >= 0");
            o.Frames = n;
        } else if (arg == "--seconds") {
            // A nan fails s >= 0, so the negated test catches it along with negatives; inf exceeds
            // MaxSeconds.
            double s = 0;
            // from_chars reads "nan" and "inf" too: neither is a length of run.
            if (!need(1) || !ParseNumber(argv[++i], s) || !(s >= 0) || s > MaxSeconds)
                return fail("--seconds needs a number from 0 to " + std::to_string(static_cast<long long>(MaxSeconds)));
            o.Seconds = s;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!need(1) || !ParseNumber(argv[++i], seed)) return fail("--seed needs a whole number >= 0");
            o.Seed = seed;
        } else if (arg == "--save") {
            if (!need(1)) return fail("--save needs a directory");
            o.SaveDir = argv[++i];
        } else if (arg == "--script") {
            if (!need(1)) return fail("--script needs a file");
            o.ScriptPath = argv[++i];
        } else if (arg == "--fight") {
            int tank = 0, level = 0;
            // Both values are read before i moves, then i skips them together.
            if (!need(2) || !ParseNumber(argv[i + 1], tank) || !ParseNumber(argv[i + 2], level))
                return fail("--fight needs a tank id and a level id");
            i += 2;
            o.FightTank = tank;
            o.FightLevel = level;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    return {o, ""};
}
