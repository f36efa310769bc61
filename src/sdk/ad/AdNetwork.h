#pragma once
// IAd over the advertising SDK: creating it starts the SDK.
#include "sdk/ad/IAd.h"

class AdNetwork : public IAd {
public:
    AdNetwork();
    void RewardVideo() override;
};
