/*
 * Fills one accessory row from two sources: icon and name come from the Book row, the level from
 * the item itself. The level is therefore shown even when the Book row is missing.
 */
#include "fight_ui/EndItemItem.h"

#include <string>

#include "engine/core/Log.h"
#include "fight/ItemData.h"
#include "fight_ui/BagItem.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "tables/LmCfgUtils.h"

void EndItemItem::Reflect(engine::ClassBuilder<EndItemItem>& c) {
    c.Field("imgIcon", &EndItemItem::imgIcon).Field("textName", &EndItemItem::textName).Field("textLv", &EndItemItem::textLv);
}

void EndItemItem::Init(const ItemData& itemData) {
    const int32_t id = itemData.Id();
    if (const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(id)) {
        // Each widget is tested on its own, so a template without one of them still gets the
        // others filled.
        if (engine::ui::Image* icon = imgIcon.Get()) LmResUtils::SetImgFromAtlas(icon, BagItem::IconAtlas, book->Icon, true);
        if (engine::ui::Text* name = textName.Get()) name->SetText(LmI18NMgr::Str(book->Name));
    } else {
        engine::Log::Warning("EndItemItem: there is no Book row " + std::to_string(id));
    }
    if (engine::ui::Text* lv = textLv.Get()) lv->SetText(std::to_string(itemData.Lv()));
}
