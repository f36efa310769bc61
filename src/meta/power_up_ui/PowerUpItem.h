#pragma once
// One power-up of the shop's list: icon, name and level ("3/10"). The selected entry's
// background and name are yellow, the others white; a tap on an entry that is not the
// selected one emits "SelectPowerUp" with the entry.
//
// Entries are recycled by the list, so every UpdateData also redraws the selection colours
// for the list's selected index.
//
// Template fields: imgBg, imgIcon, textName, textLv. Bindable: OnClick.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/LmVirtualListItem.h"

namespace cfgs {
struct PowerUp;
}

class PowerUpItem : public LmVirtualListItem {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Home/PowerUpItem.prefab";
    // RGB 255, 235, 4.
    static constexpr engine::Color Yellow{1, 0.92156863f, 0.015686275f, 1};

    engine::Ref<engine::ui::Image> imgBg;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textLv;
    const cfgs::PowerUp* Cfg = nullptr;

    // data: a const cfgs::PowerUp*.
    void UpdateData(LmVirtualList& vList, const std::any& data) override;
    void UpdateSelected(int curSelectedIdx) override;
    // The level text: current level "/" maximum.
    void RefreshLv();
    void OnClick();
    bool IsSelectedLook() const;

    static void Reflect(engine::ClassBuilder<PowerUpItem>& c);
};
