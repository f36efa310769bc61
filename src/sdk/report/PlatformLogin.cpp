/*
 * Connects the login SDK to the game's events. Init starts the main-thread queue, reads the
 * settings and hands both listeners to the SDK; a successful start then begins a login by itself,
 * and each user callback ends as a named event sent through SdkMainThread. User names and error
 * codes are not passed on with the events.
 */
#include "sdk/report/PlatformLogin.h"

#include "engine/core/Log.h"
#include "framework/events/LmEventMgr.h"
#include "sdk/report/LocalLoginSdk.h"
#include "sdk/report/SdkMainThread.h"
#include "sdk/report/SdkSettings.h"

namespace {

void EmitOnMainThread(const char* event) {
    // The queued work needs its own copy of the text, as it may run after this call has returned.
    std::string name = event;
    SdkMainThread::Post([name] { LmEventMgr::Instance().Emit(name); });
}

}  // namespace

int PlatformLogin::ScreenOrientation = LocalLoginSdk::LandscapeOrientation;

PlatformLogin::InitListener& PlatformLogin::TheInitListener() {
    static InitListener listener;
    return listener;
}

PlatformLogin::UserListener& PlatformLogin::TheUserListener() {
    static UserListener listener;
    return listener;
}

void PlatformLogin::Init() {
    SdkMainThread::Start();
    std::string error;
    auto account = SdkSettings::ReadLogin(&error);
    // Without settings the SDK still starts, and its login then fails: the boot page
    // shows its login button instead of waiting for ever.
    if (!account) engine::Log::Error("login: " + error);
    LocalLoginSdk::Init(account ? account->GameId : "", ScreenOrientation, &TheInitListener());
    // Setting this after Init loses nothing: the first login begins from a timer callback, not
    // inside Init.
    LocalLoginSdk::SetUserListener(&TheUserListener());
}

void PlatformLogin::DoLogin() {
    if (!LocalLoginSdk::CurrentUser()) LocalLoginSdk::Login();
}

void PlatformLogin::InitListener::OnInitSuccess() { LocalLoginSdk::Login(); }

void PlatformLogin::InitListener::OnInitFailed(int code, const std::string& message) {
    engine::Log::Warning("login: the platform SDK did not start (" + std::to_string(code) + "): " + message);
}

void PlatformLogin::UserListener::OnLoginSuccess(const std::string&) { EmitOnMainThread("LoginSuccess"); }

void PlatformLogin::UserListener::OnLoginFailed(int, const std::string&) { EmitOnMainThread("LoginFail"); }

void PlatformLogin::UserListener::OnUserSwitched(const std::string&) { EmitOnMainThread("LoginFail"); }
