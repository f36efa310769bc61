/*
 * Drives headless runs of the game from scripts of one JSON command per line, then checks the exit
 * code, the dump lines on the output stream and the messages on the error stream. Most tests share
 * a fixture that writes a script file, runs it inside the test process against two string streams
 * and parses what came out. One test swaps the game for a context that merely counts frames, and
 * the last starts the built program through a shell. Each run clears both streams, so its results
 * have to be read before the next run begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/GameSetup.h"
#include "app/runner/HeadlessRun.h"
#include "app/runner/RunSession.h"
#include "engine/core/DumpRegistry.h"
#include "engine/core/Random.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRunTest : public testing::Test {
protected:
    // The process id in the directory name keeps test processes that run at the same time from
    // overwriting each other's scripts.
    void SetUp() override {
        RegisterGame();
        _dir = fs::temp_directory_path() / ("tankgame_runner_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The file name is the same on every call, so a new script replaces the last one, and the
    // expected messages rely on it ("test.script:2: ..."). The stream is a temporary that closes
    // at the end of its statement, so the text is on disk before the path is returned.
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
    // Parses every output line, so anything other than a JSON value on the output stream, even an
    // empty line, throws and fails the test. Messages therefore have to go to _err.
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
    // Checked on the raw text because a parsed nlohmann::json object sorts its keys and would lose
    // the written order. rfind from position 0 can match at the start only.
    EXPECT_EQ(_out.str().rfind("{\"dump\":\"time\"", 0), 0u) << "the dump name comes first";
    EXPECT_EQ(dumps[0]["frame"], 3);
    // The wait in seconds ignores the time scale: 3 + 60 = 63 frames although the scale is 0.5 by
    // then. Only the scaled clock slows down, to 3/60 + 0.5 = 0.55 s against 1.05 s unscaled.
    EXPECT_EQ(dumps[1]["frame"], 63) << "one second is exactly 60 frames";
    EXPECT_NEAR(dumps[1]["unscaledTime"].get<double>(), 63 / 60.0, 1e-5);
    EXPECT_NEAR(dumps[1]["time"].get<double>(), 3 / 60.0 + 0.5, 1e-5);
    EXPECT_EQ(dumps[1]["timeScale"], 0.5);
}

TEST_F(HeadlessRunTest, FrameLimitBoundsTheScriptAndExtendsIt) {
    Options o;
    // The limit of 10 falls inside the wait of 100 frames, so the dump after it is never reached.
    // Hitting the limit is a normal end with exit code 0.
    o.Frames = 10;
    o.ScriptPath = WriteScript("{\"cmd\":\"wait\",\"frames\":100}\n{\"cmd\":\"dump\",\"what\":\"time\"}\n");
    ASSERT_EQ(Run(o), 0);
    EXPECT_TRUE(Dumps().empty()) << "the run stops at its limit";
    EXPECT_NE(_err.str().find("10 frames"), std::string::npos) << _err.str();

    // The script is done after one frame, yet the run goes on to the limit of 2 s * 60 = 120
    // frames.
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
    // Lines are counted from 1, and the first case shows that a good line before the bad one still
    // runs. 4294967297 is 2^32 + 1, which would pass as a wait of 1 frame if it were cut to 32
    // bits.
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

// Whatever a script line holds, the message quotes a short, printable excerpt of it.
bool Printable(const std::string& text) {
    // Newlines pass because messages end with them; tabs and other control characters do not.
    // Bytes from 0x80 up fail whether char is signed (they are negative, below 0x20) or unsigned
    // (they are above 0x7e).
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7f); });
}

// Numbers no command can take whole (an integer past its range is never cut down to one
// that fits, a float past a float's range is refused) and writes that fail.
TEST_F(HeadlessRunTest, OutOfRangeNumbersAndFailedWritesStopTheRun) {
    struct Case {
        std::string Script;
        std::string Message;
    };
    const std::string shot = (_dir / "shot.png").string();
    // The integers are picked to turn into plausible values if cut to 32 bits: 2^32 + 1 and -(2^32
    // - 1) both become 1, and 2^64 - 1 becomes -1. On Linux /dev/full opens normally and fails on
    // writing, so it exercises the write error rather than the open error.
    const Case cases[] = {
        {"{\"cmd\":\"fight\",\"tank\":4294967297,\"level\":1}\n", "test.script:1: fight: "},
        {"{\"cmd\":\"fight\",\"tank\":1,\"level\":-4294967295}\n", "test.script:1: fight: "},
        {"{\"cmd\":\"fight\",\"tank\":18446744073709551615,\"level\":1}\n", "test.script:1: fight: "},
        {"{\"cmd\":\"wait\",\"frames\":1}\n{\"cmd\":\"screenshot\",\"file\":\"" + shot + "\",\"width\":4294967297}\n",
         "test.script:2: screenshot: "},
        {"{\"cmd\":\"screenshot\",\"file\":\"" + shot + "\",\"height\":-4294967295}\n", "test.script:1: screenshot: "},
        {"{\"cmd\":\"wait\",\"frames\":18446744073709551615}\n", "test.script:1: wait: "},
        {"{\"cmd\":\"timescale\",\"value\":1e300}\n", "test.script:1: timescale: "},
        {"{\"cmd\":\"joystick\",\"dir\":[1e300,0]}\n", "test.script:1: joystick: "},
        {"{\"cmd\":\"wait\",\"frames\":1}\n{\"cmd\":\"screenshot\",\"file\":\"/dev/full\"}\n",
         "test.script:2: screenshot: cannot write /dev/full"},
    };
    for (const Case& c : cases) {
        // Removed before each case so that the check after the run speaks of this case alone: a
        // refused screenshot must leave no file behind.
        fs::remove(shot);
        Options o;
        o.ScriptPath = WriteScript(c.Script);
        EXPECT_EQ(Run(o), 2) << c.Script;
        EXPECT_NE(_err.str().find(c.Message), std::string::npos) << c.Script << "got: " << _err.str();
        EXPECT_FALSE(fs::exists(shot)) << c.Script;
    }
}

TEST_F(HeadlessRunTest, BadLinesAreQuotedAsShortPrintableExcerpts) {
    struct Case {
        std::string Script;
        std::string Message;
    };
    const std::string huge(20'000'000, 'x');
    const char binary[] = "\x01\x02\xff\xfe\x1b[2J binary\0 line\n";  // a NUL inside, too
    const Case cases[] = {
        {"{\"cmd\":\"wait\",\"frames\":1}\n" + huge + "\n", "test.script:2: not a JSON object: xxxx"},
        {std::string(binary, sizeof binary - 1), "test.script:1: not a JSON object: \\x01\\x02\\xFF\\xFE\\x1B[2J binary\\x00 line"},
        {"{\"cmd\":\"" + huge + "\"}\n", "test.script:1: unknown command 'xxxx"},
        {"{\"cmd\":\"\\u0007\\u001b[31m\"}\n", "test.script:1: unknown command '\\x07\\x1B[31m'"},
        {"{\"cmd\":\"dump\",\"what\":\"" + huge + "\"}\n", "test.script:1: dump: nothing to dump under 'xxxx"},
        {"{\"cmd\":\"tap\",\"path\":\"" + huge + "\"}\n", "test.script:1: tap: "},
    };
    for (const Case& c : cases) {
        Options o;
        o.ScriptPath = WriteScript(c.Script);
        EXPECT_EQ(Run(o), 2) << c.Script.substr(0, 60);
        const std::string err = _err.str();
        EXPECT_NE(err.find(c.Message), std::string::npos) << "got: " << err.substr(0, 300);
        // With 20 million characters in some scripts, this bound fails if a message quotes its
        // line whole. The test's own failure texts are cut with substr for the same reason.
        EXPECT_LT(err.size(), 600u) << err.substr(0, 300);
        EXPECT_TRUE(Printable(err)) << err.substr(0, 300);
    }
}

// On Linux a directory can be opened for reading and fails only at the first read, so it must not
// pass for an empty script.
TEST_F(HeadlessRunTest, AScriptThatIsADirectoryCannotBeRead) {
    Options o;
    o.ScriptPath = _dir.string();
    EXPECT_EQ(Run(o), 2);
    EXPECT_NE(_err.str().find("cannot read script " + _dir.string()), std::string::npos) << _err.str();
}

// A context that counts the frames it is asked for instead of running them.
class CountingContext : public ScriptContext {
public:
    explicit CountingContext(long long limit) : _limit(limit) {}
    // Clamps the count between 0 and what is left of the limit, so _frames never goes backwards or
    // past the end. Requests of zero or less are counted, since a remainder squeezed into an int
    // could arrive here as a negative number.
    void RunFrames(int n) override {
        if (n <= 0) ++NonPositiveCalls;
        _frames += std::max<long long>(0, std::min<long long>(n, _limit - _frames));
    }
    float FrameTime() const override { return FixedFrameTime; }
    std::ostream& Out() override { return _out; }
    bool LimitReached() const override { return _frames >= _limit; }
    long long Frames() const override { return _frames; }
    int NonPositiveCalls = 0;

private:
    std::ostringstream _out;
    long long _limit;
    long long _frames = 0;
};

// Runs longer than an int counts frames still run to their end.
TEST(RunSessionTest, LongRunsRunEveryFrameOfTheirLimit) {
    // 35791395 s is 2147483700 frames, just past the largest 32-bit int, 2147483647. 1e9 s is 6e10
    // frames, which takes at least 28 calls of RunFrames with an int argument.
    for (double seconds : {35791395.0, 1e9}) {
        Options o;
        o.Seconds = seconds;
        long long limit = FrameLimit(o, -1);
        EXPECT_EQ(limit, static_cast<long long>(seconds * 60)) << seconds;
        CountingContext ctx(limit);
        std::ostringstream err;
        EXPECT_EQ(RunSession(ctx, o, limit, err), 0) << err.str();
        EXPECT_EQ(ctx.Frames(), limit) << seconds;
        EXPECT_EQ(ctx.NonPositiveCalls, 0) << seconds;
    }
}

TEST_F(HeadlessRunTest, ManagersBecomeDumpableByRegistering) {
    engine::DumpRegistry::Register("Probe", [] { return nlohmann::json{{"kills", 7}}; });
    Options o;
    o.ScriptPath = WriteScript("{\"cmd\":\"dump\",\"what\":\"Probe\"}\n");
    ASSERT_EQ(Run(o), 0);
    ASSERT_EQ(Dumps().size(), 1u);
    // The dumped line is the callback's object with the "dump" name added and nothing else; the
    // comparison does not depend on key order.
    EXPECT_EQ(Dumps()[0], (nlohmann::json{{"dump", "Probe"}, {"kills", 7}}));
}

// A save damaged into invalid UTF-8 (a language code, a date) shows up in dumps: the line
// carries replacement characters and the run goes on.
TEST_F(HeadlessRunTest, ADumpOfInvalidUtf8TextIsWrittenReplaced) {
    engine::DumpRegistry::Register("Broken", [] { return nlohmann::json{{"curLang", std::string("z\xc3\x28\xff")}}; });
    Options o;
    o.ScriptPath = WriteScript("{\"cmd\":\"dump\",\"what\":\"Broken\"}\n{\"cmd\":\"dump\",\"what\":\"time\"}\n");
    ASSERT_EQ(Run(o), 0) << _err.str();
    ASSERT_EQ(Dumps().size(), 2u);
    // 0xC3 opens a two-byte sequence but "(" (0x28) cannot continue it, so 0xC3 alone is replaced
    // and "(" survives. 0xFF is never valid UTF-8 and is replaced too. EF BF BD is the replacement
    // character U+FFFD.
    EXPECT_EQ(Dumps()[0]["curLang"], "z\xef\xbf\xbd(\xef\xbf\xbd");
}

TEST_F(HeadlessRunTest, SeedIsApplied) {
    Options o;
    o.Seed = 99;
    // There is no script, so the frame limit is what ends this run.
    o.Frames = 1;
    ASSERT_EQ(Run(o), 0);
    EXPECT_EQ(engine::Random::CurrentSeed(), 99u);
}

// The real program, as players and CI start it.
std::string RunBinary(const std::string& args, int& exitCode) {
    // Never the user's own data directory.
    fs::path save = fs::temp_directory_path() / ("tankgame_binary_" + std::to_string(::getpid()));
    // Standard error is merged into the pipe, so the returned text holds both dumps and messages.
    std::string cmd = std::string(TANKGAME_BINARY) + " --save " + save.string() + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the program to end, so the save directory is removed only once nothing
    // writes to it. The result is a wait status, from which WEXITSTATUS takes the exit code.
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
    // Standard parsers such as strtod accept "nan" and "inf" as numbers, so these need a refusal
    // beyond the one for text like "ten".
    out = RunBinary("--headless --seconds nan", code);
    EXPECT_EQ(code, 2) << out;
    out = RunBinary("--headless --seconds inf", code);
    EXPECT_EQ(code, 2) << out;
    out = RunBinary("--headless --script /nonexistent.script", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("cannot read script"), std::string::npos) << out;
}

}  // namespace
