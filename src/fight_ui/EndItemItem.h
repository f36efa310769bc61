#pragma once
// One accessory row of the end popup: icon, name and the level it reached.
//
// Template fields: imgIcon, textName, textLv.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemData;

class EndItemItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textLv;

    // An accessory without a Book row keeps the template's icon and name (one warning).
    void Init(const ItemData& itemData);

    static void Reflect(engine::ClassBuilder<EndItemItem>& c);
};
