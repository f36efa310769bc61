#pragma once
// The ad manager's tips and block-layer holds, on the game's UI manager.
#include "sdk/ad/IAdUi.h"

class AdUiLmUiMgr : public IAdUi {
public:
    void ShowTipsBar(const std::string& tips, float time) override;
    void ShowBlockLayer() override;
    void HideBlockLayer() override;
};
