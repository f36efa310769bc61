#pragma once
// What the ad manager needs of the UI: the tips bar and holds on the block layer, under
// the UI manager's own names. The game uses AdUiLmUiMgr; tests may watch the calls.
#include <string>

class IAdUi {
public:
    virtual ~IAdUi() = default;
    virtual void ShowTipsBar(const std::string& tips, float time) = 0;
    // One hold more / one hold less on the block layer that swallows taps.
    virtual void ShowBlockLayer() = 0;
    virtual void HideBlockLayer() = 0;
};
