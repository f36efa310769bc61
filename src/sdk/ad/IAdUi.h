#pragma once
// What the ad manager needs of the UI manager, under the UI manager's own names, so that
// the ad flow does not wait on it: the tips bar and holds on the block layer.
#include <string>

class IAdUi {
public:
    virtual ~IAdUi() = default;
    virtual void ShowTipsBar(const std::string& tips, float time) = 0;
    // One hold more / one hold less on the block layer that swallows taps.
    virtual void ShowBlockLayer() = 0;
    virtual void HideBlockLayer() = 0;
};
