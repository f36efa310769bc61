#pragma once
// The privacy consent asked for on the first start. Agreeing saves "AgreePrivacy", hands
// over to the boot page and closes; refusing quits the game. Only its two buttons answer
// (a tap beside them is swallowed), and each answers once.
//
// Bindable: OnClickBtnYes, OnClickBtnNo.
#include "framework/ui/LmPopup.h"

class PopupPrivacy : public LmPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Load/PopupPrivacy.prefab";

    void OnClickBtnYes();
    void OnClickBtnNo();

    void Awake() override;

    static void Reflect(engine::ClassBuilder<PopupPrivacy>& c);

private:
    bool _answered = false;
};
