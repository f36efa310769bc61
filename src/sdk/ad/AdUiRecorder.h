#pragma once
// The ad manager's UI until the UI manager is plugged in (LmAdMgr::SetUi): tips go to the
// engine's log and are kept with the unscaled time they were shown at; holds are counted
// as the block layer counts them (not clamped).
#include <string>
#include <vector>

#include "sdk/ad/IAdUi.h"

class AdUiRecorder : public IAdUi {
public:
    struct Tip {
        std::string Text;
        float Time = 0;       // seconds it stays
        double ShownAt = 0;   // unscaled time since start
    };

    void ShowTipsBar(const std::string& tips, float time) override;
    void ShowBlockLayer() override { ++_blockCount; }
    void HideBlockLayer() override { --_blockCount; }

    const std::vector<Tip>& Tips() const { return _tips; }
    int BlockCount() const { return _blockCount; }

private:
    std::vector<Tip> _tips;
    int _blockCount = 0;
};
