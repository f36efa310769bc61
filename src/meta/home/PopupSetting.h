#pragma once
// The settings popup: music and sound on or off, and the save wipe, which takes three taps
// of its button (each tap says how many are left) and then clears the whole store and
// quits, so that the next start is a first start.
//
// Its options button opens the options page over it.
//
// Template fields: togBgm, togSound. Bindable: OnClickTogBgm, OnClickTogSound,
// OnClickBtnClear, OnClickBtnOptions, OnClickBtnClose.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle::Group() needs the whole class
#include "framework/ui/LmPopup.h"

class PopupSetting : public LmPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Home/PopupSetting.prefab";
    static constexpr int32_t ClearTaps = 3;

    engine::Ref<engine::ui::Toggle> togBgm;
    engine::Ref<engine::ui::Toggle> togSound;

    void OnClickTogBgm();
    void OnClickTogSound();
    void OnClickBtnClear();
    void OnClickBtnOptions();

    int32_t ClearClickCount() const { return _clearClickCount; }
    // "再点击" + taps left + "次将清除存档并退出游戏", in the current language.
    static std::string ClearTips(int32_t tapsLeft);

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<PopupSetting>& c);

private:
    void _showToggles();
    int32_t _clearClickCount = 0;
};
