#pragma once
// One icon of the fight HUD: a carried weapon or accessory, drawn from its Book row's
// icon in the common atlas at the sprite's native size.
//
// Template field: img (the icon image).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class BagItem : public engine::Component {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/FightUi/BagItem.prefab";
    static constexpr const char* IconAtlas = "Assets/Atlas/Common.spriteatlasv2";

    engine::Ref<engine::ui::Image> img;

    // Shows the icon of Book row id; an id without a row keeps the template's picture and
    // logs one warning.
    void Init(int32_t id);
    int32_t ItemId() const { return _id; }

    static void Reflect(engine::ClassBuilder<BagItem>& c);

private:
    int32_t _id = 0;
};
