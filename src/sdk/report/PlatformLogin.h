#pragma once
// The bridge to the game-centre SDK's login: starts it, logs the player in, and turns the
// user callbacks into the events the boot page waits for: "LoginSuccess" on a login,
// "LoginFail" on a failed login or a switch of user (no arguments). The events are always
// emitted on the main thread: a callback that arrives elsewhere is handed over to it.
// The game keeps no login state of its own.
#include <string>

#include "sdk/report/ILoginInitListener.h"
#include "sdk/report/ILoginUserListener.h"

class PlatformLogin {
public:
    PlatformLogin() = delete;

    static int ScreenOrientation;

    // Starts the SDK with the platform game id from the settings file and registers the
    // user listener; once started, a login begins. Call on the main thread after consent.
    static void Init();
    // The login button: starts a login unless a user is signed in.
    static void DoLogin();

    class InitListener : public ILoginInitListener {
    public:
        void OnInitSuccess() override;
        void OnInitFailed(int code, const std::string& message) override;
    };
    class UserListener : public ILoginUserListener {
    public:
        void OnLoginSuccess(const std::string& user) override;
        void OnLoginFailed(int code, const std::string& message) override;
        void OnUserSwitched(const std::string& user) override;
    };

    // The listeners the SDK was given (tests call them as the SDK would, from any thread).
    static InitListener& TheInitListener();
    static UserListener& TheUserListener();
};
