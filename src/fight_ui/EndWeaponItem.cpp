/*
 * Fills one weapon row: the Book row gives the icon and name, the weapon itself the level, damage
 * and time. The figures are set outside the Book branch, so a missing row costs only the first
 * two.
 */
#include "fight_ui/EndWeaponItem.h"

#include "engine/core/Log.h"
#include "fight/weapons/WeaponCtrl.h"
#include "fight_ui/BagItem.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmUiParts.h"
#include "framework/utils/LmStrUtils.h"
#include "meta/common/GameColor.h"
#include "tables/LmCfgUtils.h"

namespace {

using lmui::SetText;

}  // namespace

void EndWeaponItem::Reflect(engine::ClassBuilder<EndWeaponItem>& c) {
    c.Field("imgIcon", &EndWeaponItem::imgIcon)
        .Field("textName", &EndWeaponItem::textName)
        .Field("textLv", &EndWeaponItem::textLv)
        .Field("textDmg", &EndWeaponItem::textDmg)
        .Field("textTime", &EndWeaponItem::textTime)
        .Field("textDps", &EndWeaponItem::textDps);
}

std::string EndWeaponItem::DpsText(int totalDmg, float lifeTime) {
    // The negated form catches NaN as well as zero and negative times, so the division below gets
    // a positive time.
    if (!(lifeTime > 0)) return "0";
    // 1500 damage over 40 s is 37.5 before formatting.
    return LmStrUtils::FormatNumber(static_cast<float>(totalDmg) / lifeTime);
}

void EndWeaponItem::Init(const WeaponCtrl& weapon) {
    const int32_t id = weapon.WeaponId();
    if (const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(id)) {
        if (engine::ui::Image* icon = imgIcon.Get()) LmResUtils::SetImgFromAtlas(icon, BagItem::IconAtlas, book->Icon, true);
        SetText(textName, LmI18NMgr::Str(book->Name));
    } else {
        engine::Log::Warning("EndWeaponItem: there is no Book row " + std::to_string(id));
    }
    // White is set explicitly, so the tint does not depend on what the template or an earlier Init
    // left. It follows the id alone and needs no Book row.
    if (engine::ui::Text* name = textName.Get()) name->Tint = IsEvolved(id) ? GameColor::Orange : engine::Color::White();
    SetText(textLv, std::to_string(weapon.Lv()));
    SetText(textDmg, LmStrUtils::FormatNumber(static_cast<float>(weapon.TotalDmg())));
    // The cast drops the fraction, so 65.9 s is formatted as 65 s; the rate below still uses the
    // full time.
    SetText(textTime, LmStrUtils::FormatTime(static_cast<long>(weapon.LifeTime()), LmTimeFormat::MmSs));
    SetText(textDps, DpsText(weapon.TotalDmg(), weapon.LifeTime()));
}
