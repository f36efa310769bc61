// The credits popup: its music, its three links from the settings file, and links that are
// refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "framework/audio/LmAudioMgr.h"
#include "meta/home/PopupTeam.h"
#include "meta/home/TeamLinks.h"
#include "meta/load/HubFixture.h"

namespace hubtest {
namespace {

namespace fs = std::filesystem;

// Opens the credits popup from the home page and records the links it hands over, so no browser
// starts. SetUp installs the recording opener, the popup's buttons or TeamLinks::Open lead to it,
// and the tests compare _opened with the settings. Links that fail the web check must leave
// _opened empty and log a warning.
class PopupTeamTest : public HubFixture {
protected:
    static constexpr const char* Panel = "PopupLayer/PopupTeam(Clone)/Panel";

    void SetUp() override {
        HubFixture::SetUp();
        engine::Application::SetLinkOpener([this](const std::string& url) {
            _opened.push_back(url);
            return true;
        });
    }
    bool OpenTeam() {
        if (!StartToHome()) return false;
        Tap(std::string(HomePath) + "/BtnTeam");
        RunUntil([] { return Ui().GetUI(PopupTeam::Prefab) != nullptr; }, 60);
        Frames(20);
        return Ui().GetUI(PopupTeam::Prefab) != nullptr;
    }

    // Holds the URLs in the order they were opened; gtest builds a new fixture for each test, so
    // it starts empty.
    std::vector<std::string> _opened;
};

TEST_F(PopupTeamTest, ItsOwnMusicPlaysUntilATapBesideItClosesIt) {
    ASSERT_TRUE(OpenTeam());
    EXPECT_EQ(Music(), "bgm_team");
    // A tap in a corner of the screen, beside the panel.
    engine::ui::EventSystem::Instance().PointerDown(engine::ui::UiAutomation::TapPointer, {30, 30});
    // Down and up share one pointer and one point, which makes them a tap. They go straight to the
    // event system because UiAutomation::Tap needs a control's path, and here there is no control
    // to name.
    engine::ui::EventSystem::Instance().PointerUp(engine::ui::UiAutomation::TapPointer, {30, 30});
    Frames(20);
    EXPECT_EQ(Ui().GetUI(PopupTeam::Prefab), nullptr);
    EXPECT_EQ(Music(), "bgm_home");
}

TEST_F(PopupTeamTest, EachLinkOpensItsSettingInTheBrowser) {
    ASSERT_TRUE(OpenTeam());
    for (const char* button : {"BtnSelf", "BtnArt", "BtnQq"}) Tap(std::string(Panel) + "/" + button);
    std::string error;
    // Read from the same settings the popup uses, in the order of the taps above, so a changed
    // link needs no change here.
    const std::vector<std::string> expected = {*TeamLinks::Get("self", &error), *TeamLinks::Get("art", &error),
                                               *TeamLinks::Get("qq", &error)};
    EXPECT_EQ(_opened, expected);
    for (const std::string& url : _opened) EXPECT_TRUE(TeamLinks::IsWebLink(url)) << url;
    EXPECT_NE(Ui().GetUI(PopupTeam::Prefab), nullptr);  // the popup stays
}

TEST_F(PopupTeamTest, LinksThatAreNotWebPagesAreRefusedWithAWarning) {
    // The process id in the name keeps test runs at the same time from writing each other's file.
    fs::path file = fs::temp_directory_path() / ("tankgame_links_" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before TeamLinks reads it. The entries fail in different ways: another scheme, no scheme at
    // all, and a number in place of a string. The name "missing" has no entry.
    std::ofstream(file) << R"({"team": {"self": "file:///etc/passwd", "art": "--new-window", "qq": 5}})";
    TeamLinks::SetPath(file.string());
    for (const char* name : {"self", "art", "qq", "missing"}) {
        // Cleared for each name, so the count of 1 belongs to this link alone.
        engine::Log::ClearCaptured();
        TeamLinks::Open(name);
        EXPECT_EQ(engine::Log::CountContaining("link: "), 1) << name;
    }
    EXPECT_TRUE(_opened.empty());
    fs::remove(file);

    struct Case {
        const char* url;
        bool web;
    };
    for (Case c : {Case{"https://example.com/a", true}, Case{"http://example.com", true}, Case{"https://", false},
                   Case{"ftp://example.com", false}, Case{"javascript:alert(1)", false},
                   Case{"https://example.com/a b", false}, Case{"https://example.com/\n-x", false}})
        EXPECT_EQ(TeamLinks::IsWebLink(c.url), c.web) << c.url;
}

}  // namespace
}  // namespace hubtest
