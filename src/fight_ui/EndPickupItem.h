#pragma once
// One kind of pickup collected in the fight, on the end popup: its icon and how many.
//
// Template fields: imgIcon, textNum.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EndPickupItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> textNum;

    // Icon: the Book row's Icon; an id without a row keeps the template's icon (one warning).
    void Init(int32_t id, int32_t num);

    static void Reflect(engine::ClassBuilder<EndPickupItem>& c);
};
