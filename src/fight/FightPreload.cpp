#include "fight/FightPreload.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Template.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/TextureStore.h"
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

void AddOnce(std::vector<engine::TextureId>& list, engine::TextureId texture) {
    if (texture && std::find(list.begin(), list.end(), texture) == list.end()) list.push_back(texture);
}

// What draws a node's sprite white: its hit flash, or the rim a super-armoured boss glows with.
bool Flashes(const engine::TemplateNode& node) {
    return std::any_of(node.Components.begin(), node.Components.end(), [](const engine::TemplateComponent& c) {
        return c.Class && (c.Class->Name == "LmHitFlash" || c.Class->Name == "LmSuperArmor");
    });
}

// The sheets a node's art (its sprite, its controller's frames) draws from, as loaded with the template.
void ArtSheets(const engine::TemplateNode& node, std::vector<engine::TextureId>& out) {
    const engine::AssetStore& store = engine::AssetStore::Instance();
    for (const engine::TemplateComponent& c : node.Components) {
        if (!c.Class || c.Class->Name != "Fight.FightArt") continue;
        for (const auto& [field, value] : c.Fields) {
            if (!field || !value.is_string()) continue;
            const std::string address = value.get<std::string>();
            if (field->Name == "Sprite") {
                if (auto sprite = store.Find<engine::Sprite>(address)) AddOnce(out, sprite->Texture);
            } else if (field->Name == "Controller") {
                if (auto controller = store.Find<engine::AnimatorController>(address))
                    for (const engine::AnimState& state : controller->States)
                        for (const engine::SpritePtr& frame : state.Frames)
                            if (frame) AddOnce(out, frame->Texture);
            }
        }
    }
}

void FlashingSheetsUnder(const engine::TemplateNode& node, std::vector<engine::TextureId>& out) {
    if (Flashes(node)) ArtSheets(node, out);
    for (const engine::TemplateNode& child : node.Children) FlashingSheetsUnder(child, out);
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
    // Kept with their sheets, so they go when the fight lets the sheets go.
    for (engine::TextureId sheet : FlashingSheets()) engine::TextureStore::Instance().WhiteOf(sheet);
}

std::vector<engine::TextureId> FightPreload::FlashingSheets() const {
    std::vector<engine::TextureId> sheets;
    const engine::AssetStore& store = engine::AssetStore::Instance();
    for (engine::AssetHandle h : _holds)
        if (auto tmpl = store.Get<engine::Template>(h)) FlashingSheetsUnder(tmpl->Root(), sheets);
    // The tank's body takes its frames from its sheet in code, not from a template field.
    if (auto tank = store.Find<engine::SpriteAtlas>(TankCtrl::TankAtlas)) AddOnce(sheets, tank->Texture());
    return sheets;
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
