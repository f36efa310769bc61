#pragma once
// Callbacks of the game-centre SDK's start (its login part).
#include <string>

class ILoginInitListener {
public:
    virtual ~ILoginInitListener() = default;
    virtual void OnInitSuccess() = 0;
    virtual void OnInitFailed(int code, const std::string& message) = 0;
};
