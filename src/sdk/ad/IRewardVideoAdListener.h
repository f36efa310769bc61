#pragma once
// Load callbacks of the advertising SDK's rewarded video.
#include <memory>
#include <string>

class LocalRewardVideo;

class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<LocalRewardVideo> video) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoCached(std::shared_ptr<LocalRewardVideo> video) = 0;
};
