// The platform login over its local stand-in: success, the ways it is made to fail, the
// retry button, a switch of user, and events brought back to the main thread.
#include "sdk/report/PlatformLogin.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/runner/Options.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "sdk/SdkTestSupport.h"
#include "sdk/report/LocalLoginSdk.h"

namespace {

// Starts the platform login against the local login SDK, steps a few frames and counts the
// LoginSuccess and LoginFail events that come out. Init begins the process and the answer arrives
// in later frames; DoLogin, the login button's action, tries again after a failure but does
// nothing once a user is signed in. A failure can be asked for by a setting or by a flag held in
// the SDK, and unusable settings cause one too.
class PlatformLoginTest : public testing::Test {
protected:
    EventCounter _events{"LoginSuccess", "LoginFail"};
};

TEST_F(PlatformLoginTest, TheLoginRunsOnceTheSdkHasStartedAndSucceeds) {
    PlatformLogin::Init();
    EXPECT_EQ(_events["LoginSuccess"], 0);  // the SDK answers in later frames
    engine::Engine::Run(3);
    EXPECT_EQ(_events["LoginSuccess"], 1);
    EXPECT_EQ(_events["LoginFail"], 0);
    EXPECT_TRUE(LocalLoginSdk::CurrentUser());
    // Signed in: the login button does nothing.
    PlatformLogin::DoLogin();
    engine::Engine::Run(3);
    EXPECT_EQ(_events["LoginSuccess"], 1);
    EXPECT_EQ(_events["LoginFail"], 0);
}

TEST_F(PlatformLoginTest, ASettingTheFlagOrBrokenSettingsMakeTheLoginFail) {
    struct Case {
        const char* What;
        std::string Settings;  // "" leaves the shipped file
        bool Flag;
        std::string Logged;
    };
    const std::vector<Case> cases = {
        {"setting", SettingsText(R"({})", R"({})", R"({"gameId":"41873","fail":true})"), false, "the setting login.fail"},
        {"flag", "", true, "requested by --login-fail"},
        {"malformed file", "{ not json", false, "is not valid JSON"},
        {"no game id", SettingsText(R"({})", R"({})", R"({"fail":false})"), false, "login.gameId must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        engine::Engine::ResetForTests();
        // Captured messages are cleared so that text logged by an earlier case can't satisfy this
        // case's check.
        engine::Log::ClearCaptured();
        EventCounter events{"LoginSuccess", "LoginFail"};
        SettingsTestDir dir;
        if (!c.Settings.empty()) UseSettings(dir, c.Settings);
        // Set in every case, also to false, so that the "flag" case doesn't make the ones after it
        // fail for the wrong reason.
        LocalLoginSdk::SetFailRequested(c.Flag);
        PlatformLogin::Init();
        engine::Engine::Run(3);
        EXPECT_EQ(events["LoginFail"], 1);
        EXPECT_EQ(events["LoginSuccess"], 0);
        EXPECT_FALSE(LocalLoginSdk::CurrentUser());
        EXPECT_GE(engine::Log::CountContaining(c.Logged), 1);
    }
}

TEST_F(PlatformLoginTest, TheLoginButtonRetriesAfterAFailure) {
    LocalLoginSdk::SetFailRequested(true);
    PlatformLogin::Init();
    engine::Engine::Run(3);
    ASSERT_EQ(_events["LoginFail"], 1);
    LocalLoginSdk::SetFailRequested(false);
    // The retry goes through DoLogin alone, with no second Init, so the started SDK must still be
    // usable after a failed login.
    PlatformLogin::DoLogin();
    engine::Engine::Run(3);
    EXPECT_EQ(_events["LoginSuccess"], 1);
}

TEST_F(PlatformLoginTest, ASwitchOfUserIsAFailedLogin) {
    PlatformLogin::Init();
    engine::Engine::Run(3);
    // No frame is run after the switch: on the main thread the failure event is emitted at once.
    // The earlier success stays counted, and the new user doesn't add another.
    LocalLoginSdk::SwitchUser("someone-else");
    EXPECT_EQ(_events["LoginFail"], 1);
    EXPECT_EQ(_events["LoginSuccess"], 1);
}

TEST_F(PlatformLoginTest, CallbacksFromAnotherThreadEmitOnTheMainThread) {
    PlatformLogin::Init();
    engine::Engine::Run(3);
    // A default thread id belongs to no thread, so the comparison below also fails if the handler
    // never ran.
    std::thread::id emittedOn;
    LmEventMgr::Instance().On("LoginFail", LmEventHandler::Keyed(&emittedOn, [&](LmEventArgs&) {
                                  emittedOn = std::this_thread::get_id();
                              }),
                              &emittedOn);
    std::thread sdkThread([] { PlatformLogin::TheUserListener().OnLoginFailed(7, "network"); });
    // After the join the callback has certainly returned, so a count of 0 means the event is
    // queued for the main thread; the next Step delivers it.
    sdkThread.join();
    EXPECT_EQ(_events["LoginFail"], 0);  // not inside the SDK's thread
    engine::Engine::Step(1.0f / 60);
    EXPECT_EQ(_events["LoginFail"], 1);
    EXPECT_EQ(emittedOn, std::this_thread::get_id());
    LmEventMgr::Instance().TargetOff(&emittedOn);
}

TEST_F(PlatformLoginTest, TheCommandLineFlagAsksTheStandInToFail) {
    const char* argv[] = {"tankgame", "--headless", "--login-fail"};
    // Parsing has a side effect: it sets the fail flag in the login SDK directly, which is why the
    // check reads the SDK and not the parsed options.
    ParseResult parsed = ParseOptions(3, const_cast<char**>(argv));
    ASSERT_TRUE(parsed.Value) << parsed.Error;
    EXPECT_TRUE(LocalLoginSdk::FailRequested());
}

}  // namespace
