#pragma once
// Callbacks of the game-centre SDK about the signed-in user. The SDK may call them on a
// thread of its own.
#include <string>

class ILoginUserListener {
public:
    virtual ~ILoginUserListener() = default;
    virtual void OnLoginSuccess(const std::string& user) = 0;
    virtual void OnLoginFailed(int code, const std::string& message) = 0;
    virtual void OnUserSwitched(const std::string& user) = 0;
};
