/*
 * Shows the results of a finished fight and settles it into the player's lasting data. Start
 * freezes time and stops the music, fills in the figures, spawns the loaders of the four row
 * lists, then banks the gold, checks achievements, reports the fight, adds it to the history and
 * saves. All of this reads the fight's managers, so it must come before the close button calls
 * ExitFight. The rows arrive later, which is why their initialisers hold references, ids or copied
 * values instead of pointers into the fight.
 */
#include "fight_ui/PopupEnd.h"

#include <cfenv>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "fight_ui/BagItem.h"
#include "fight_ui/EndAchItem.h"
#include "fight_ui/EndItemItem.h"
#include "fight_ui/EndPickupItem.h"
#include "fight_ui/EndPowerUpItem.h"
#include "fight_ui/EndWeaponItem.h"
#include "fight_ui/FightRunRecord.h"
#include "fight_ui/Firework.h"
#include "fight_ui/PopupEndAch.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/ui/LmUiParts.h"
#include "framework/utils/LmStrUtils.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/PowerUpMgr.h"
#include "sdk/report/LmReportMgr.h"
#include "tables/Level.h"
#include "tables/Tank.h"

using cfgs::EAchCond;

namespace {

using lmui::SetText;

// Rounds to the nearest integer, ties to even, whatever rounding mode is current.
int32_t RoundHalfEven(float value) {
    // The caller's rounding mode is put back afterwards, since it applies to the whole thread.
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(value);
    std::fesetround(previous);
    return static_cast<int32_t>(rounded);
}

TankCtrl* FightTank() { return FightMgr::Instance().TankCtrl.Get(); }

// Row initialisers run on the new row's node once it has arrived.
using RowInit = std::function<void(engine::Node&)>;

// Wraps an initialiser for one row type so that FillList can treat all rows alike. A node without
// that component is left as its template made it.
template <class Row, class Fn>
RowInit InitRow(Fn fn) {
    return [fn](engine::Node& node) {
        if (Row* row = node.GetComponent<Row>()) fn(*row);
    };
}

// Shrinks a row list whose rows are wider than it (a tank that evolved many weapons
// keeps the ones it retired), so that every row stays on the panel.
void FitRow(engine::Node& layout) {
    // For example, ten rows 100 wide with a spacing of 10 need 10 * 100 + 9 * 10 = 1090. In a list
    // 872 wide the scale becomes 872 / 1090 = 0.8.
    const engine::ui::RowLayout* row = layout.GetComponent<engine::ui::RowLayout>();
    const float spacing = row ? row->Spacing : 0;
    float needed = 0;
    int shown = 0;
    for (int i = 0; i < layout.ChildCount(); ++i) {
        engine::Node* child = layout.Child(i);
        // Hidden rows and rows on their way out take up no room.
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        needed += engine::ui::RectTransform::Of(*child).Size().x;
        ++shown;
    }
    if (shown > 1) needed += spacing * static_cast<float>(shown - 1);
    const float width = engine::ui::RectTransform::Of(layout).Size().x;
    // Never above 1, so a short list keeps its normal size. Testing needed against 0 also keeps an
    // empty list from dividing by zero.
    const float scale = needed > width && needed > 0 ? width / needed : 1;
    layout.SetLocalScale({scale, scale, 1});
}

// Instantiates one row per initialiser under layout, one after the other, so that rows
// keep their order. Stops when the popup (and with it the list) went meanwhile.
engine::Task<void> FillList(std::string address, engine::Ref<engine::Node> layout, std::vector<RowInit> inits) {
    // The address, list reference and initialisers are taken by value, so they live in the
    // coroutine while it waits for each row.
    for (const RowInit& init : inits) {
        if (!layout) co_return;
        engine::Ref<engine::Node> node = co_await LmResUtils::Instantiate(address, layout.Get());
        // Checked again because the list may have been destroyed during the wait.
        if (!node || !layout) co_return;
        init(*node);
        // Fitted after every row, so the list stays within its width while it is still filling.
        FitRow(*layout);
    }
}

}  // namespace

// These strings are the names by which templates set fields and bind the button. The row addresses
// pWeaponItem to pPickupItem come from the template in the same way.
void PopupEnd::Reflect(engine::ClassBuilder<PopupEnd>& c) {
    c.Base("LmPopup")
        .Field("pWeaponItem", &PopupEnd::pWeaponItem)
        .Field("pItemItem", &PopupEnd::pItemItem)
        .Field("pPowerUpItem", &PopupEnd::pPowerUpItem)
        .Field("pPickupItem", &PopupEnd::pPickupItem)
        .Field("imgBg", &PopupEnd::imgBg)
        .Field("textTime", &PopupEnd::textTime)
        .Field("textGold", &PopupEnd::textGold)
        .Field("textLv", &PopupEnd::textLv)
        .Field("textKill", &PopupEnd::textKill)
        .Field("imgIcon", &PopupEnd::imgIcon)
        .Field("textName", &PopupEnd::textName)
        .Field("layoutWeapon", &PopupEnd::layoutWeapon)
        .Field("layoutItem", &PopupEnd::layoutItem)
        .Field("layoutPowerUp", &PopupEnd::layoutPowerUp)
        .Field("layoutPickup", &PopupEnd::layoutPickup)
        .Field("btnAch", &PopupEnd::btnAch)
        .Method("OnClickBtnAch", &PopupEnd::OnClickBtnAch);
}

// Also registers the achievements popup, the row types and the firework, so one call covers them
// all.
void PopupEnd::Register() {
    engine::ComponentRegistry::Register<PopupEnd>("PopupEnd");
    engine::ComponentRegistry::Register<PopupEndAch>("PopupEndAch");
    engine::ComponentRegistry::Register<EndWeaponItem>("EndWeaponItem");
    engine::ComponentRegistry::Register<EndItemItem>("EndItemItem");
    engine::ComponentRegistry::Register<EndPowerUpItem>("EndPowerUpItem");
    engine::ComponentRegistry::Register<EndPickupItem>("EndPickupItem");
    engine::ComponentRegistry::Register<EndAchItem>("EndAchItem");
    engine::ComponentRegistry::Register<Firework>("Firework");
}

// Works on the raw fight clock, not on seconds: 125 units give 125 here, while TimeText shows the
// same fight as 01:02.
int32_t PopupEnd::LifeTime(float fightTime) { return RoundHalfEven(fightTime); }

std::string PopupEnd::TimeText(float fightTime) {
    // Halves the clock into seconds and drops the fraction, as the HUD and the run record do.
    return LmStrUtils::FormatTime(static_cast<long>(fightTime * 0.5f), LmTimeFormat::MmSs);
}

void PopupEnd::Awake() {
    LmPopup::Awake();
    ClickAction = LmEPageClickAction::Block;  // only the close button leaves
}

// The base class starts first. The figures and rows are set up before _record, which banks the
// gold and saves.
void PopupEnd::Start() {
    LmPopup::Start();
    engine::Time::SetTimeScale(0);
    LmAudioMgr::Instance().StopBgm();
    _showResults();
    _showRows();
    _record();
}

void PopupEnd::OnDestroy() {
    LmPopup::OnDestroy();
    // Time must run again for whatever follows, as Start had stopped it.
    engine::Time::SetTimeScale(1);
}

// Fills in the single figures. The fight's own numbers are written first, since they need no tank.
void PopupEnd::_showResults() {
    FightMgr& fight = FightMgr::Instance();
    if (engine::ui::Image* bg = imgBg.Get(); bg && fight.LevelCfg)
        LmResUtils::SetImgFromAtlas(bg, LevelAtlas, "level_" + std::to_string(fight.LevelCfg->Id), false);
    SetText(textTime, TimeText(fight.FightTime));
    SetText(textGold, std::to_string(PickupMgr::Instance().Gold()));
    SetText(textKill, std::to_string(MonsterMgr::Instance().KillCount()));
    TankCtrl* tank = FightTank();
    // Without a tank, the level, picture and name stay as the template has them.
    if (!tank || !tank->Data) return;
    SetText(textLv, std::to_string(tank->Data->Lv));
    const cfgs::Tank& tankCfg = tank->Data->Cfg;
    if (engine::ui::Image* icon = imgIcon.Get())
        LmResUtils::SetImgAsync(icon, "Assets/Textures/Tank/" + std::to_string(tankCfg.Id) + "_1_0.png", true);
    SetText(textName, LmI18NMgr::Str(tankCfg.Name));
}

// Collects one initialiser per row for each list, then starts the four loads side by side. Order
// is kept within a list, but the lists may finish in any order. Without a tank the weapon and
// accessory lists stay empty, and their loaders end at once.
void PopupEnd::_showRows() {
    std::vector<RowInit> weapons, items, powerUps, pickups;
    if (TankCtrl* tank = FightTank()) {
        for (const engine::Ref<WeaponCtrl>& ref : tank->WeaponList) {
            // Each row reads its weapon when it arrives; one gone by then shows nothing.
            if (ref) weapons.push_back(InitRow<EndWeaponItem>([ref](EndWeaponItem& row) {
                if (const WeaponCtrl* weapon = ref.Get()) row.Init(*weapon);
            }));
        }
        for (const ItemData& item : tank->ItemList) {
            // By id: the tank's list may grow or go before the row arrives.
            items.push_back(InitRow<EndItemItem>([tankRef = FightMgr::Instance().TankCtrl, id = item.Id()](EndItemItem& row) {
                if (TankCtrl* owner = tankRef.Get())
                    if (const ItemData* data = owner->GetItem(id)) row.Init(*data);
            }));
        }
    }
    // Id and level are copied into the initialiser, as are id and count below, so the rows do not
    // depend on the dictionaries once loading has begun.
    for (const auto& [id, level] : PowerUpMgr::Instance().PowerUpDict())
        powerUps.push_back(InitRow<EndPowerUpItem>([id = id, level = level](EndPowerUpItem& row) { row.Init(id, level); }));
    for (const auto& [id, count] : PickupMgr::Instance().PickUpCountDict())
        pickups.push_back(InitRow<EndPickupItem>([id = id, count = count](EndPickupItem& row) { row.Init(id, count); }));
    engine::Spawn(FillList(pWeaponItem, layoutWeapon, std::move(weapons)));
    engine::Spawn(FillList(pItemItem, layoutItem, std::move(items)));
    engine::Spawn(FillList(pPowerUpItem, layoutPowerUp, std::move(powerUps)));
    engine::Spawn(FillList(pPickupItem, layoutPickup, std::move(pickups)));
}

// Carries the fight over into the saved data. The order matters: gold and achievements come first,
// the history entry next, and the checkpoint last so that it covers them all.
void PopupEnd::_record() {
    FightMgr& fight = FightMgr::Instance();
    const int32_t lifeTime = LifeTime(fight.FightTime);
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, PickupMgr::Instance().Gold());
    _checkAchs(lifeTime);
    // Decided after _checkAchs, so that the set already reflects this fight. With nothing passed,
    // the button is hidden.
    if (engine::Node* button = btnAch.Get()) button->SetActive(!AchMgr::Instance().PassAchSetForEnd.empty());
    TankCtrl* tank = FightTank();
    // A missing tank or level is reported as id 0.
    const int32_t tankId = tank && tank->Data ? tank->Data->Cfg.Id : 0;
    const int32_t levelId = fight.LevelCfg ? fight.LevelCfg->Id : 0;
    LmReportMgr::Instance().OnEvent("结算", {{"战车id", tankId}, {"关卡", levelId}, {"战斗时长", lifeTime}});
    RunHistory::Instance().Append(FightRunRecord());
    // The fight's gold, totals, achievements and record are all saved: a damaged log can cost no more.
    LmSaveMgr::Instance().Checkpoint();
}

// Puts the fight's final figures to the achievement conditions. A missing tank or level counts as
// 0, so the checks still run. Conditions called without figures get nothing from here but their
// kind.
void PopupEnd::_checkAchs(int32_t lifeTime) {
    FightMgr& fight = FightMgr::Instance();
    AchMgr& ach = AchMgr::Instance();
    PickupMgr& pickups = PickupMgr::Instance();
    TankCtrl* tank = FightTank();
    const TankData* data = tank ? tank->Data.get() : nullptr;
    const int32_t levelId = fight.LevelCfg ? fight.LevelCfg->Id : 0;
    const int32_t lv = data ? data->Lv : 0;
    const int32_t tankId = data ? data->Cfg.Id : 0;
    // Noise is rounded to the nearest integer, while the healing total below is cut down to whole
    // points.
    const int32_t noise = data ? RoundHalfEven(data->GetAttr(cfgs::EAttrKey::Noise)) : 0;
    const int32_t heal = data ? static_cast<int32_t>(data->TotalHeal) : 0;
    const int32_t gold = pickups.Gold();
    const int32_t kills = MonsterMgr::Instance().KillCount();

    ach.CheckAch(EAchCond::Lv, false, {lv});
    ach.CheckAch(EAchCond::LvMap, false, {levelId, lv});
    ach.CheckAch(EAchCond::LvWeapon, false);
    ach.CheckAch(EAchCond::LvItem, false);
    ach.CheckAch(EAchCond::Life, false, {lifeTime});
    ach.CheckAch(EAchCond::LifeTank, false, {tankId, lifeTime});
    ach.CheckAch(EAchCond::LifeAttr, false, {static_cast<int32_t>(cfgs::EAttrKey::Noise), noise, lifeTime});
    ach.CheckAch(EAchCond::EvoNum, false);
    ach.CheckAch(EAchCond::Heal, false, {heal});
    ach.CheckAch(EAchCond::Gold, false, {gold});
    ach.CheckAch(EAchCond::Box, false, {pickups.OpenBoxCount()});
    // Copied into an ordered map once, for both calls below that take the counts.
    const std::map<int32_t, int32_t> counts(pickups.PickUpCountDict().begin(), pickups.PickUpCountDict().end());
    // This fight's counts go into the totals before the PickUp check, which is handed no figures
    // of its own.
    ach.UpdatePickUpTotal(counts);
    ach.CheckAch(EAchCond::PickUp, false);
    ach.UnlockPickUp(counts);
    ach.CheckAch(EAchCond::KillNum, false, {kills});
    // Comes after the last check, so that passes from any of them are included.
    ach.SavePass();
}

void PopupEnd::OnClickBtnClose() {
    // The teardown runs once, however often the button is tapped during the fade.
    if (_closing) return;
    _closing = true;
    // The fight is torn down first, then the home page is added beneath, and only then does the
    // base class close this popup. The results were already recorded in Start, so nothing here
    // needs the fight any more.
    FightMgr::Instance().ExitFight();
    LmUiMgr::Instance().AddUI(PageHomePrefab, LmEUiLayer::Base);
    LmPopup::OnClickBtnClose();
}

// Opens on top of the results, which stay open underneath.
void PopupEnd::OnClickBtnAch() { LmUiMgr::Instance().AddUI(PopupEndAchPrefab, LmEUiLayer::Popup); }
