// Starts of the real program on one save folder: the first asks for consent, the next
// goes straight to the home page; refusing quits at once; the wipe makes the next start
// a first start again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Each test starts the built program one or more times through Run and judges it by exit code and
// by the JSON dump lines in its output. The save folder under _dir outlives a single Run but not
// the test, so a second Run in the same test is a restart, while the next test begins with no
// save.
class BootTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(_dir); }
    void TearDown() override { fs::remove_all(_dir); }

    struct Outcome {
        int Code = -1;
        std::string Out;
    };
    // Overwrites the previous script but keeps the same save path. Error output is merged into
    // Out, so a failed assertion that prints Out shows the program's messages too.
    Outcome Run(const std::string& script, const std::string& args = "") {
        std::ofstream(_dir / "run.script") << script;
        std::string cmd = std::string(TANKGAME_BINARY) + " --headless --seed 1 --save " + (_dir / "save").string() +
                          " --script " + (_dir / "run.script").string() + " " + args + " 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        Outcome o;
        char buffer[1024];
        while (fgets(buffer, sizeof buffer, pipe)) o.Out += buffer;
        // pclose waits for the program to end and returns a wait status, from which the exit code
        // has to be extracted.
        o.Code = WEXITSTATUS(pclose(pipe));
        return o;
    }
    // Parses the last dump of that kind, from its opening brace to the end of its line: a start at
    // 100 and a newline at 180 give 80 characters. Without such a dump the result is JSON null,
    // which tests compare with nullptr.
    static nlohmann::json Dump(const std::string& out, const std::string& what) {
        size_t at = out.rfind("{\"dump\":\"" + what + "\"");
        if (at == std::string::npos) return nullptr;
        return nlohmann::json::parse(out.substr(at, out.find('\n', at) - at));
    }
    static constexpr const char* Agree = "{\"cmd\":\"wait\",\"frames\":30}\n"
                                         "{\"cmd\":\"tap\",\"path\":\"PopupLayer/PopupPrivacy(Clone)/Panel/BtnYes\"}\n";
    static constexpr const char* ToHome = "{\"cmd\":\"wait\",\"seconds\":3}\n{\"cmd\":\"dump\",\"what\":\"ui\"}\n";

    // The process id keeps test processes running side by side out of each other's saves.
    fs::path _dir = fs::temp_directory_path() / ("tankgame_boot_" + std::to_string(::getpid()));
};

TEST_F(BootTest, OnlyTheFirstStartAsksForConsent) {
    Outcome first = Run(std::string(Agree) + ToHome);
    ASSERT_EQ(first.Code, 0) << first.Out;
    EXPECT_EQ(Dump(first.Out, "ui")["pages"], nlohmann::json::array({"PageHome", "PageLoad"})) << first.Out;

    // The second start never shows the popup: a tap on it is an error.
    Outcome second = Run("{\"cmd\":\"wait\",\"frames\":30}\n{\"cmd\":\"dump\",\"what\":\"ui\"}\n" + std::string(ToHome));
    ASSERT_EQ(second.Code, 0) << second.Out;
    // This output holds two ui dumps and Dump would return the later one, so the earlier, taken
    // after 30 frames, is cut out by hand.
    const size_t firstUi = second.Out.find("{\"dump\":\"ui\"");
    ASSERT_NE(firstUi, std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(second.Out.substr(firstUi, second.Out.find('\n', firstUi) - firstUi))["popups"],
              nlohmann::json::array());
    EXPECT_EQ(Dump(second.Out, "ui")["pages"], nlohmann::json::array({"PageHome", "PageLoad"}));
}

TEST_F(BootTest, RefusingConsentEndsTheRunAtOnce) {
    Outcome o = Run("{\"cmd\":\"wait\",\"frames\":30}\n"
                    "{\"cmd\":\"tap\",\"path\":\"PopupLayer/PopupPrivacy(Clone)/Panel/BtnNo\"}\n"
                    "{\"cmd\":\"wait\",\"seconds\":5}\n{\"cmd\":\"dump\",\"what\":\"ui\"}\n");
    ASSERT_EQ(o.Code, 0) << o.Out;
    EXPECT_EQ(Dump(o.Out, "ui"), nullptr) << "nothing runs after the quit";
    // Only the first wait counts: the 5 seconds after the tap would have raised the frame total.
    EXPECT_NE(o.Out.find("headless run: 30 frames"), std::string::npos) << o.Out;
}

TEST_F(BootTest, TheWipeMakesTheNextStartAFirstStart) {
    const std::string clear = "{\"cmd\":\"tap\",\"path\":\"PopupLayer/PopupSetting(Clone)/Panel/BtnClear\"}\n";
    Outcome wipe = Run(std::string(Agree) + ToHome +
                       "{\"cmd\":\"tap\",\"path\":\"BaseLayer/PageHome(Clone)/BtnSetting\"}\n"
                       "{\"cmd\":\"wait\",\"frames\":30}\n" + clear + clear + clear +
                       "{\"cmd\":\"wait\",\"frames\":30}\n{\"cmd\":\"dump\",\"what\":\"boot\"}\n");
    ASSERT_EQ(wipe.Code, 0) << wipe.Out;
    EXPECT_EQ(Dump(wipe.Out, "boot"), nullptr) << "the game quit on the third tap";

    // Nothing is tapped here, so the dumps show the state the wiped save folder leads to by
    // itself.
    Outcome next = Run("{\"cmd\":\"wait\",\"frames\":30}\n{\"cmd\":\"dump\",\"what\":\"boot\"}\n{\"cmd\":\"dump\",\"what\":\"ui\"}\n");
    ASSERT_EQ(next.Code, 0) << next.Out;
    EXPECT_EQ(Dump(next.Out, "boot")["state"], "consent");
    EXPECT_EQ(Dump(next.Out, "boot")["agreePrivacy"], false);
    EXPECT_EQ(Dump(next.Out, "ui")["popups"], nlohmann::json::array({"PopupPrivacy"}));
}

}  // namespace
