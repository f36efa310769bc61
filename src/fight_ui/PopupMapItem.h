#pragma once
// An accessory found lying on the map, shown as a level-up card (what it gives, the level
// it would reach). Taking it gives the tank the accessory or one more level of it and
// closes the popup; one already at its maximum level cannot be taken (a tip says so and
// the popup stays). Leaving it closes the popup; the accessory is gone either way.
//
// A take applies once: a second tap while the popup fades out does nothing.
//
// Template fields: item (the card; its own tap takes the accessory too). Bindable:
// OnClickBtnGet, OnClickBtnClose (from LmPopup).
#include <cstdint>

#include "engine/core/Ref.h"
#include "fight_ui/FoundPopup.h"
#include "fight_ui/LvUpItem.h"

class PopupMapItem : public FoundPopup {
public:
    static constexpr const char* FullTips = "配件已满级，无法拾取";
    static constexpr float TipsSeconds = 2;

    engine::Ref<LvUpItem> item;

    void Init(int32_t itemId) override;
    void OnClickBtnGet();
    int32_t ItemId() const { return _itemId; }

    static void Reflect(engine::ClassBuilder<PopupMapItem>& c);

protected:
    const char* Prefab() const override { return MapItemPrefab; }

private:
    int32_t _itemId = 0;
    bool _taken = false;
};
