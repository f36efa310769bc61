#pragma once
// Local stand-in of the game-centre SDK's login. It starts (the next frame after Init) and
// signs a local player in (the next frame after Login), calling its listeners on the main
// thread. A login fails, with a clear message in the log, when:
//   - the settings file is missing or malformed (no usable "login" section or game id),
//   - the setting login.fail is true, or
//   - the program was started with --login-fail (SetFailRequested).
// SwitchUser() plays the platform's "user switched" notice (a test and debug aid).
// Main thread only.
#include <optional>
#include <string>

class ILoginInitListener;
class ILoginUserListener;

class LocalLoginSdk {
public:
    static constexpr int LandscapeOrientation = 1;
    static constexpr int ErrorSettings = 1001;   // no usable account settings
    static constexpr int ErrorRequested = 1002;  // failure asked for by a setting or the flag

    LocalLoginSdk() = delete;

    // gameId as read from the settings ("" when they were unusable, which fails logins).
    static void Init(const std::string& gameId, int orientation, ILoginInitListener* listener);
    static void SetUserListener(ILoginUserListener* listener);
    // Starts a login; the outcome reaches the user listener in a later frame.
    static void Login();
    // The signed-in user, or nothing.
    static std::optional<std::string> CurrentUser();
    static void SwitchUser(const std::string& user);

    // --login-fail: every login of this run fails. Survives test resets only until the next one.
    static void SetFailRequested(bool fail);
    static bool FailRequested();
};
