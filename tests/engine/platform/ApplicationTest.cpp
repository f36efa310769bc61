// Opening links: through an argument vector (nothing in the link is read by a shell), a
// browser that cannot be started warns once and reports it, and quitting only asks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/TestReset.h"
#include "engine/platform/Application.h"

namespace {

namespace fs = std::filesystem;

TEST(ApplicationTest, ABrowserThatCannotStartWarnsOnceAndTheGameGoesOn) {
    EXPECT_FALSE(engine::Application::SpawnLinkProgram("no-such-browser-tankgame", "https://example.com/"));
    EXPECT_EQ(engine::Log::CountContaining("could not be started"), 1);
}

TEST(ApplicationTest, TheLinkReachesTheProgramAsOneArgumentWithoutAShell) {
    fs::path dir = fs::temp_directory_path() / ("tankgame_link_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Were it run by a shell, this would make "injected" and leave no file named after the link.
    const std::string link = (dir / "page?a=1&b=2;touch injected $(touch injected2)").string();
    ASSERT_TRUE(engine::Application::SpawnLinkProgram("touch", link));
    for (int i = 0; i < 200 && !fs::exists(link); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(link));
    EXPECT_FALSE(fs::exists("injected"));
    EXPECT_FALSE(fs::exists("injected2"));
    EXPECT_FALSE(fs::exists(dir / "injected"));
    fs::remove_all(dir);
}

TEST(ApplicationTest, TheOpenerAndTheQuitLastUntilAReset) {
    std::string opened;
    engine::Application::SetLinkOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(engine::Application::OpenLink("https://example.com/x"));
    EXPECT_EQ(opened, "https://example.com/x");
    engine::Application::Quit();
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::TestReset::RunAll();
    EXPECT_FALSE(engine::Application::QuitRequested());
}

}  // namespace
