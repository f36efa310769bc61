/*
 * Plays a login service with timers: Init and Login return at once, and their outcomes come from
 * one-shot timers with no delay. FinishLogin picks the outcome, updates the session user and then
 * tells the user listener, while SwitchUser calls the listener before it returns. All calls share
 * one session, which a test reset puts back to its defaults.
 */
#include "sdk/report/LocalLoginSdk.h"

#include "engine/core/Log.h"
#include "engine/core/TestReset.h"
#include "framework/events/LmTimerExt.h"
#include "sdk/report/ILoginInitListener.h"
#include "sdk/report/ILoginUserListener.h"
#include "sdk/report/SdkSettings.h"

namespace {

struct LoginState {
    std::string GameId;
    // Neither listener is owned here: each must stay alive until it is replaced or the session is
    // reset.
    ILoginInitListener* InitListener = nullptr;
    ILoginUserListener* UserListener = nullptr;
    std::optional<std::string> User;
    bool FailRequested = false;
};

LoginState& LoginSession() {
    static LoginState* state = [] {
        auto* s = new LoginState;
        engine::TestReset::Register([s] { *s = LoginState{}; });
        return s;
    }();
    return *state;
}

int InitKey = 0;  // timer owners: only their addresses matter
int LoginKey = 0;

// The reason this login must fail, or "" when it may succeed.
std::pair<int, std::string> FailureOfThisLogin() {
    // The first reason that applies wins, so a missing game id hides a requested failure. The
    // settings are read again at each login, so a change to login.fail counts from the next
    // attempt without a new Init.
    LoginState& s = LoginSession();
    if (s.GameId.empty()) return {LocalLoginSdk::ErrorSettings, "no usable login settings"};
    if (s.FailRequested) return {LocalLoginSdk::ErrorRequested, "login failure requested by --login-fail"};
    std::string error;
    auto login = SdkSettings::ReadLogin(&error);
    if (!login) return {LocalLoginSdk::ErrorSettings, error};
    if (login->Fail) return {LocalLoginSdk::ErrorRequested, "login failure requested by the setting login.fail"};
    return {0, ""};
}

void FinishLogin() {
    LoginState& s = LoginSession();
    auto [code, message] = FailureOfThisLogin();
    if (code != 0) {
        // A failed attempt also signs out the user of an earlier login.
        s.User.reset();
        engine::Log::Warning("login stand-in: login failed (" + std::to_string(code) + "): " + message);
        if (s.UserListener) s.UserListener->OnLoginFailed(code, message);
        return;
    }
    // Set before the callback, so a listener that asks CurrentUser() already sees the new user.
    s.User = "local-player";
    if (s.UserListener) s.UserListener->OnLoginSuccess(*s.User);
}

}  // namespace

void LocalLoginSdk::Init(const std::string& gameId, int, ILoginInitListener* listener) {
    LoginSession().GameId = gameId;
    LoginSession().InitListener = listener;
    // The local SDK always starts; what may fail is the login itself.
    LmTimerExt::ScheduleOnce(&InitKey, LmTimerCallback::Keyed(&InitKey, [] {
                                 // The listener is looked up when the timer fires, so one replaced
                                 // or cleared since Init is not called.
                                 if (LoginSession().InitListener) LoginSession().InitListener->OnInitSuccess();
                             }),
                             0.0f, true);
}

void LocalLoginSdk::SetUserListener(ILoginUserListener* listener) { LoginSession().UserListener = listener; }

void LocalLoginSdk::Login() { LmTimerExt::ScheduleOnce(&LoginKey, LmTimerCallback::Keyed(&LoginKey, FinishLogin), 0.0f, true); }

std::optional<std::string> LocalLoginSdk::CurrentUser() { return LoginSession().User; }

void LocalLoginSdk::SwitchUser(const std::string& user) {
    LoginSession().User = user;
    if (LoginSession().UserListener) LoginSession().UserListener->OnUserSwitched(user);
}

void LocalLoginSdk::SetFailRequested(bool fail) { LoginSession().FailRequested = fail; }

bool LocalLoginSdk::FailRequested() { return LoginSession().FailRequested; }
