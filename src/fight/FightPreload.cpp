#include "fight/FightPreload.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "fight/Arrow.h"
#include "fight/FightRoot.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/weapons/WeaponCtrl1021.h"
#include "framework/i18n/LmI18NMgr.h"
#include "tables/LmCfgUtils.h"

namespace {
void AddOnce(std::vector<std::string>& list, std::string address) {
    if (std::find(list.begin(), list.end(), address) == list.end()) list.push_back(std::move(address));
}
}  // namespace

std::vector<std::string> FightPreload::TemplatesOf(int32_t level) {
    std::vector<std::string> list;
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    for (int32_t n = 1; const cfgs::Wave* wave = tables.TbWave.Get(level, n); ++n) {
        // One tile of each map holds that map's sheet.
        if (wave->Map > 0) AddOnce(list, FightRoot::TilePrefab(wave->Map, "0"));
        for (const cfgs::MonsterKey& key : wave->MonsterList) AddOnce(list, MonsterCtrl::PrefabPath(key));
        for (const cfgs::MonsterKey& key : wave->Elite) AddOnce(list, MonsterCtrl::PrefabPath(key));
        for (const cfgs::BossData& boss : wave->Boss) AddOnce(list, MonsterCtrl::PrefabPath(boss.MonsterKey));
    }
    return list;
}

std::vector<std::string> FightPreload::AtlasesOf() { return {TankCtrl::TankAtlas, Arrow::CommonAtlas}; }

void FightPreload::Hold(int32_t level) {
    Release();
    engine::AssetStore& store = engine::AssetStore::Instance();
    std::string ignored;
    for (const std::string& address : TemplatesOf(level))
        if (engine::AssetHandle h = store.TryAcquire(engine::AssetKind::Template, address, &ignored)) _holds.push_back(h);
    for (const std::string& address : AtlasesOf())
        if (engine::AssetHandle h = store.TryAcquire(engine::AssetKind::Atlas, address, &ignored)) _holds.push_back(h);
}

void FightPreload::Release() {
    for (engine::AssetHandle h : _holds) engine::AssetStore::Instance().Release(h);
    _holds.clear();
}

// The shield's word in the current language and as its key (its Chinese text), so a
// language switch before the fight still finds it drawn.
std::string FightPreload::DamageCharacters() {
    return std::string("0123456789-") + WeaponCtrl1021::ImmuneText + LmI18NMgr::Str(WeaponCtrl1021::ImmuneText);
}

void FightPreload::RasterizeDamageGlyphs() {
    engine::TextLayout::Build(DamageCharacters(), engine::WorldText::DefaultStyle());
}

void FightPreload::RasterizeHudGlyphs(engine::Node& hud) {
    for (engine::ui::Text* text : hud.GetComponentsInChildren<engine::ui::Text>(true)) text->Rasterize(HudCharacters);
}
