/*
 * Records the find of a tank as an achievement, then shows its picture, name and description from
 * the Tank table.
 */
#include "fight_ui/PopupMapTank.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "fight/pickups/MapTankCtrl.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "meta/AchMgr.h"
#include "tables/LmCfgUtils.h"
#include "tables/Tank.h"

void PopupMapTank::Reflect(engine::ClassBuilder<PopupMapTank>& c) {
    c.Base("LmPopup")
        .Field("img", &PopupMapTank::img)
        .Field("textName", &PopupMapTank::textName)
        .Field("textDesc", &PopupMapTank::textDesc);
}

void PopupMapTank::Init(int32_t id) {
    // This comes ahead of the table lookup, so the find is kept even when the row is missing and
    // Init returns early. The picture is chosen from the id by MapTankCtrl, the texts come from
    // the row.
    AchMgr::Instance().CheckAch(cfgs::EAchCond::FindTank, true, {id, 1});
    const cfgs::Tank* tank = cfgs::LmCfgUtils::Tables().TbTank.Find(id);
    if (!tank) {
        engine::Log::Warning("PopupMapTank: there is no Tank row " + std::to_string(id));
        return;
    }
    if (engine::ui::Image* picture = img.Get()) LmResUtils::SetImgAsync(picture, MapTankCtrl::PictureOf(id), true);
    if (engine::ui::Text* name = textName.Get()) name->SetText(LmI18NMgr::Str(tank->Name));
    if (engine::ui::Text* desc = textDesc.Get()) desc->SetText(LmI18NMgr::Str(tank->Desc));
}
