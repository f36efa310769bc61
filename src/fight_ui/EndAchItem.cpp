/*
 * Turns an achievement row into the texts and picture of one list entry. ViewOf looks the reward
 * up by its type, and both Init and UnlockText take the unlock line from it, so the wording is the
 * same in both. An empty Text signals a missing row; Init then stops after the description.
 */
#include "fight_ui/EndAchItem.h"

#include <string>

#include "engine/core/Log.h"
#include "fight_ui/BagItem.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "tables/LmCfgUtils.h"

using cfgs::EAchRewardType;

namespace {

// What the reward shows: the unlock line and where its picture comes from. Empty text
// when the reward's row is missing.
struct RewardView {
    std::string Text;
    std::string Texture;  // a standalone picture, loaded asynchronously
    std::string Sprite;   // or a sprite of the common atlas
};

// The meaning of cfg.Reward depends on the type: an amount for Gold, a row id in the other cases.
RewardView ViewOf(const cfgs::Ach& cfg) {
    const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
    const std::string id = std::to_string(cfg.Reward);
    switch (cfg.RewardType) {
        case EAchRewardType::Tank:
            // Tanks use a standalone picture: reward 3 gives "Assets/Textures/Tank/3_1_0.png".
            if (const cfgs::Tank* tank = t.TbTank.Find(cfg.Reward))
                return {LmI18NMgr::Instance().Format("解锁：#0", {LmI18NMgr::Str(tank->Name)}), "Assets/Textures/Tank/" + id + "_1_0.png", ""};
            return {};
        case EAchRewardType::Map:
            // The sprite name is built from the id and not read from the row: reward 3 gives
            // "level_3".
            if (const cfgs::Level* level = t.TbLevel.Find(cfg.Reward)) return {LmI18NMgr::Instance().Format("解锁：#0", {LmI18NMgr::Str(level->Name)}), "", "level_" + id};
            return {};
        case EAchRewardType::PowerUp:
            if (const cfgs::PowerUp* powerUp = t.TbPowerUp.Find(cfg.Reward))
                return {LmI18NMgr::Instance().Format("解锁强化：#0", {LmI18NMgr::Str(powerUp->Name)}), "", powerUp->Res};
            return {};
        // The reward is the amount itself, so there is no lookup and no missing-row case: 500 puts
        // "500" into the line.
        case EAchRewardType::Gold: return {LmI18NMgr::Instance().Format("奖励：#0 金币", {id}), "", "gold"};
        // Types not named above are looked up in the Book table.
        default:
            if (const cfgs::Book* book = t.TbBook.Find(cfg.Reward)) return {LmI18NMgr::Instance().Format("解锁：#0", {LmI18NMgr::Str(book->Name)}), "", book->Icon};
            return {};
    }
}

}  // namespace

void EndAchItem::Reflect(engine::ClassBuilder<EndAchItem>& c) {
    c.Field("textDesc", &EndAchItem::textDesc).Field("textUnlock", &EndAchItem::textUnlock).Field("imgIcon", &EndAchItem::imgIcon);
}

std::string EndAchItem::UnlockText(const cfgs::Ach& cfg) { return ViewOf(cfg).Text; }

void EndAchItem::Init(const cfgs::Ach& cfg) {
    // Set before the reward is looked at, so the description shows even when the reward has no
    // row.
    if (engine::ui::Text* desc = textDesc.Get()) desc->SetText(LmI18NMgr::Str(cfg.Desc));
    RewardView view = ViewOf(cfg);
    if (view.Text.empty()) {
        engine::Log::Warning("EndAchItem: achievement " + std::to_string(cfg.Id) + " rewards " +
                             std::to_string(cfg.Reward) + ", which has no row");
        return;
    }
    if (engine::ui::Text* unlock = textUnlock.Get()) unlock->SetText(view.Text);
    engine::ui::Image* icon = imgIcon.Get();
    if (!icon) return;
    // Only the Tank case fills Texture; the other kinds leave it empty and take their sprite from
    // the atlas.
    if (!view.Texture.empty())
        LmResUtils::SetImgAsync(icon, view.Texture, true);
    else
        LmResUtils::SetImgFromAtlas(icon, BagItem::IconAtlas, view.Sprite, true);
}
