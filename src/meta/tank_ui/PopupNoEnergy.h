#pragma once
// Opens when a fight is asked for with too little energy: a rewarded video (ad 1) gives
// 30 energy, which may take it above the recovery cap, and the popup closes. One popup
// grants one reward; a video that fails or is skipped gives nothing (the ad manager says
// why) and the popup stays. A tap beside the panel closes it.
//
// Bindable: OnBtnAd, OnClickBtnClose.
#include <cstdint>

#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPopup.h"

class PopupNoEnergy : public LmPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/TankUi/PopupNoEnergy.prefab";
    static constexpr int32_t AdId = 1;
    static constexpr int32_t RewardEnergy = 30;

    void OnBtnAd();
    void _onAd(LmEventArgs& args);
    bool Granted() const { return _granted; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::ClassBuilder<PopupNoEnergy>& c);

private:
    bool _granted = false;
};
