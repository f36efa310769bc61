#pragma once
// The ad manager's UI as the game has it (the UI manager), with every tip written down
// together with the unscaled time it was shown at.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/ui/LmUiMgr.h"
#include "sdk/ad/AdUiLmUiMgr.h"
#include "sdk/ad/LmAdMgr.h"

class RecordingAdUi : public AdUiLmUiMgr {
public:
    struct Tip {
        std::string Text;
        float Time = 0;
        double ShownAt = 0;
    };

    // Puts a recorder into the ad manager and returns it.
    static RecordingAdUi& Install() {
        auto ui = std::make_unique<RecordingAdUi>();
        RecordingAdUi& ref = *ui;
        LmAdMgr::Instance().SetUi(std::move(ui));
        return ref;
    }

    void ShowTipsBar(const std::string& tips, float time) override {
        _tips.push_back({tips, time, engine::Time::UnscaledTimeSinceStart()});
        AdUiLmUiMgr::ShowTipsBar(tips, time);
    }

    const std::vector<Tip>& Tips() const { return _tips; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Tip& tip : _tips) out.push_back(tip.Text);
        return out;
    }
    static int BlockCount() { return LmUiMgr::Instance().BlockCount(); }

private:
    std::vector<Tip> _tips;
};
