#pragma once
// A tank found standing on the map: its picture, name and description. Opening it records
// the find at once (the FindTank achievement, saved immediately), which unlocks the tank
// for good; the map shows it no more.
//
// Template fields: img, textName, textDesc. Bindable: OnClickBtnClose (from LmPopup).
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight_ui/FoundPopup.h"

class PopupMapTank : public FoundPopup {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textDesc;

    void Init(int32_t id) override;

    static void Reflect(engine::ClassBuilder<PopupMapTank>& c);

protected:
    const char* Prefab() const override { return MapTankPrefab; }
};
