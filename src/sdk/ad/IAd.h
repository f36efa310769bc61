#pragma once
// The ad provider: loads and shows one rewarded video; the outcome comes back later
// through LmAdMgr::RewardVideoCb.
class IAd {
public:
    virtual ~IAd() = default;
    virtual void RewardVideo() = 0;
};
