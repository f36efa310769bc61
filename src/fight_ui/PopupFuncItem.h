#pragma once
// A functional item found on the map (the radar, an old map, an energy core): its icon,
// name and description. Opening it records the find at once (the FindFunc achievement,
// saved immediately), which is what unlocks the item and whatever it brings: the radar
// makes tanks appear on the maps and offers the arrows setting.
//
// Template fields: img, textName, textDesc. Bindable: OnClickBtnClose (from LmPopup).
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight_ui/FoundPopup.h"

class PopupFuncItem : public FoundPopup {
public:
    static constexpr const char* IconAtlas = "Assets/Atlas/Common.spriteatlasv2";

    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textDesc;

    void Init(int32_t id) override;

    static void Reflect(engine::ClassBuilder<PopupFuncItem>& c);

protected:
    const char* Prefab() const override { return FuncItemPrefab; }
};
