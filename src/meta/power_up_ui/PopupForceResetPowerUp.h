#pragma once
// Tells the player, once, that the power-ups of an earlier save were reset and their gold
// refunded; its button leads straight to the power-up shop. Taps beside the panel do
// nothing.
//
// Bindable: OnClickBtnGo.
#include "framework/ui/LmPopup.h"

class PopupForceResetPowerUp : public LmPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Home/PopupForceResetPowerUp.prefab";

    void OnClickBtnGo();

    void Awake() override;

    static void Reflect(engine::ClassBuilder<PopupForceResetPowerUp>& c);

private:
    bool _going = false;
};
