/*
 * Turns an achievement row into the texts and picture of one list entry. ViewOf asks RewardOf for
 * the reward's name and picture, then adds the condition line; UpdateData puts the result into the
 * entry's widgets. Since entries are recycled, UpdateData must set or clear each part, or traces
 * of the previous row would remain.
 */
#include "meta/ach/AchItem.h"

#include "engine/core/Log.h"
#include "framework/i18n/LmI18NMgr.h"
#include "meta/AchMgr.h"
#include "tables/LmCfgUtils.h"

using cfgs::EAchRewardType;

namespace {

// Builds an address inside the atlas, such as "Assets/Atlas/Common.spriteatlasv2[gold]".
std::string Sprite(const std::string& name) { return std::string(AchItem::IconAtlas) + "[" + name + "]"; }

// The name and picture of the reward, or nothing when its row is missing.
bool RewardOf(const cfgs::Ach& row, AchItem::View& view) {
    const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
    const std::string id = std::to_string(row.Reward);
    switch (row.RewardType) {
        case EAchRewardType::Tank:
            if (const cfgs::Tank* tank = t.TbTank.Find(row.Reward)) {
                // The tank picture is drawn at the fight's pixel size: four times that
                // matches the art pixels of the interface around it.
                view = {LmI18NMgr::Str(tank->Name), "", "Assets/Textures/Tank/" + id + "_1_0.png", IconSlot::Size::Native4x};
                return true;
            }
            return false;
        case EAchRewardType::Map:
            if (const cfgs::Level* level = t.TbLevel.Find(row.Reward)) {
                // The empty second value is Unlock, which ViewOf fills in later; the omitted
                // IconSize falls back to Native.
                view = {LmI18NMgr::Str(level->Name), "", Sprite("level_" + id)};
                return true;
            }
            return false;
        case EAchRewardType::PowerUp:
            if (const cfgs::PowerUp* powerUp = t.TbPowerUp.Find(row.Reward)) {
                view = {LmI18NMgr::Instance().Format("强化-#0", {LmI18NMgr::Str(powerUp->Name)}), "", Sprite(powerUp->Res)};
                return true;
            }
            return false;
        // Here the reward number is the amount itself, not a row id, so there is no lookup that
        // could fail.
        case EAchRewardType::Gold: view = {LmI18NMgr::Instance().Format("#0 金币", {id}), "", Sprite("gold")}; return true;
        default:
            // Reward types without a case above are looked up as books.
            if (const cfgs::Book* book = t.TbBook.Find(row.Reward)) {
                view = {LmI18NMgr::Str(book->Name), "", Sprite(book->Icon)};
                return true;
            }
            return false;
    }
}

}  // namespace

void AchItem::Reflect(engine::ClassBuilder<AchItem>& c) {
    // Templates refer to these members by the quoted names, so a renamed member needs its template
    // changed too.
    c.Base("LmVirtualListItem")
        .Field("imgIcon", &AchItem::imgIcon)
        .Field("objEnd", &AchItem::objEnd)
        .Field("textName", &AchItem::textName)
        .Field("textUnlock", &AchItem::textUnlock)
        .Method("OnClick", &AchItem::OnClick);
}

AchItem::View AchItem::ViewOf(const cfgs::Ach& row) {
    View view;
    if (!RewardOf(row, view))
        engine::Log::Warning("AchItem: achievement " + std::to_string(row.Id) + " rewards " +
                             std::to_string(row.Reward) + ", which has no row");
    // Set after RewardOf, which replaces the whole view on success and would wipe this line. On
    // failure the view is still empty, and the condition stands alone.
    view.Unlock = LmI18NMgr::Instance().Format(row.RewardType == EAchRewardType::Gold ? "获得条件：#0" : "解锁条件：#0", {LmI18NMgr::Str(row.Desc)});
    return view;
}

void AchItem::UpdateData(LmVirtualList&, const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing. The type must
    // match exactly, const included; otherwise the entry keeps what it showed.
    const auto* const* row = std::any_cast<const cfgs::Ach*>(&data);
    if (!row || !*row) return;
    Cfg = *row;
    GetNode()->SetName("Ach_" + std::to_string(Cfg->Id));
    View view = ViewOf(*Cfg);
    if (engine::ui::Text* name = textName.Get()) name->SetText(view.Name);
    if (engine::ui::Text* unlock = textUnlock.Get()) unlock->SetText(view.Unlock);
    if (view.Icon.empty())
        _icon.Hide(imgIcon.Get());
    else
        _icon.Show(imgIcon.Get(), view.Icon, view.IconSize);
    // Called for passed and open rows alike, so a reused entry loses the mark of its previous row.
    if (engine::Node* end = objEnd.Get()) end->SetActive(AchMgr::Instance().IsPass(Cfg->Id));
}
