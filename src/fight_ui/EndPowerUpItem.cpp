/*
 * Shows a power-up's icon beside a number. The id is looked up in the PowerUp table, not in Book,
 * and the row's Res names the sprite in the common atlas.
 */
#include "fight_ui/EndPowerUpItem.h"

#include <string>

#include "engine/core/Log.h"
#include "fight_ui/BagItem.h"
#include "framework/res/LmResUtils.h"
#include "tables/LmCfgUtils.h"

void EndPowerUpItem::Reflect(engine::ClassBuilder<EndPowerUpItem>& c) {
    c.Field("imgIcon", &EndPowerUpItem::imgIcon).Field("textNum", &EndPowerUpItem::textNum);
}

void EndPowerUpItem::Init(int32_t id, int32_t num) {
    if (const cfgs::PowerUp* row = cfgs::LmCfgUtils::Tables().TbPowerUp.Find(id)) {
        if (engine::ui::Image* icon = imgIcon.Get()) LmResUtils::SetImgFromAtlas(icon, BagItem::IconAtlas, row->Res, true);
    } else {
        engine::Log::Warning("EndPowerUpItem: there is no PowerUp row " + std::to_string(id));
    }
    // Does not depend on the row, so the number appears even after the warning above.
    if (engine::ui::Text* text = textNum.Get()) text->SetText(std::to_string(num));
}
