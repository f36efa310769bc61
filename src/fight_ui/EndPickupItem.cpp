/*
 * Shows a pickup's Book icon beside the number collected.
 */
#include "fight_ui/EndPickupItem.h"

#include <string>

#include "engine/core/Log.h"
#include "fight_ui/BagItem.h"
#include "framework/res/LmResUtils.h"
#include "tables/LmCfgUtils.h"

void EndPickupItem::Reflect(engine::ClassBuilder<EndPickupItem>& c) {
    c.Field("imgIcon", &EndPickupItem::imgIcon).Field("textNum", &EndPickupItem::textNum);
}

void EndPickupItem::Init(int32_t id, int32_t num) {
    if (const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(id)) {
        if (engine::ui::Image* icon = imgIcon.Get()) LmResUtils::SetImgFromAtlas(icon, BagItem::IconAtlas, book->Icon, true);
    } else {
        engine::Log::Warning("EndPickupItem: there is no Book row " + std::to_string(id));
    }
    // Kept outside the row check, so an id without a row still shows its count. The number is
    // printed as given, and zero appears as "0".
    if (engine::ui::Text* text = textNum.Get()) text->SetText(std::to_string(num));
}
