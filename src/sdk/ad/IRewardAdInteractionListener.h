/*
 * Abstract observer of one video's playback: LocalRewardVideo calls OnAdShow first, then reports
 * completion, a skip or an error, and ends with OnAdClose unless disposed.
 */
#pragma once
// Playback callbacks of a shown rewarded video.
#include <string>

#include <nlohmann/json.hpp>

class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnSkippedVideo() = 0;
    // A false isRewardValid means the video was completed but earns nothing.
    virtual void OnRewardArrived(bool isRewardValid, int rewardType, const nlohmann::json& extraInfo) = 0;
};
