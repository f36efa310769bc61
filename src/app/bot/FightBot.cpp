/*
 * Plays a fight without a player, as a component on a root node found by name. Each update first
 * looks for popups to answer, tapping a card or button once it has been on offer for CardDelay,
 * and then steers. Steering turns the live fight into a plain BotView of threats and goals, lets
 * BotSteering pick a direction and holds the scripted stick that way. With steering off, the stick
 * and the found-item popups are left to a script, while level-up cards and wanted posters are
 * still handled.
 */
#include "app/bot/FightBot.h"

#include "app/bot/BotSteering.h"
#include "app/bot/FightLog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/StickInput.h"
#include "engine/ui/UiAutomation.h"
#include "fight/FightMgr.h"
#include "fight/ILvUpPopup.h"
#include "fight/IWantedPopup.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupCtrl.h"
#include "fight/pickups/PickupCtrl4001.h"
#include "fight/pickups/PickupCtrl4003.h"
#include "fight/pickups/PickupCtrl4005.h"
#include "fight/pickups/PickupMgr.h"
#include "fight_ui/LvUpItem.h"
#include "fight/pickups/IMapObjectPopup.h"
#include "fight_ui/PopupLvUp.h"
#include "fight_ui/PopupMapItem.h"
#include "fight_ui/PopupWanted.h"
#include "framework/ui/LmUiMgr.h"
#include "tables/Level.h"
#include "tables/Monster.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* BotNodeName = "FightBot";

// The node itself is the on/off state, so nothing is cached that could go stale. A node already
// being destroyed doesn't count, so switching off and straight on again builds a fresh one.
engine::Node* BotNode() {
    engine::World& world = engine::World::Instance();
    for (int i = 0; i < world.RootCount(); ++i)
        if (engine::Node* root = world.Root(i); root->Name() == BotNodeName && !root->IsDestroying()) return root;
    return nullptr;
}

// Null means there is nothing to drive, for instance once the game is over. ChooseCard asks
// FightMgr for the tank directly, so it doesn't depend on this check.
TankCtrl* LiveTank() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    return tank && tank->Data && tank->Data->CurHp >= 0 && !FightMgr::Instance().GameOver ? tank : nullptr;
}

// World z becomes the y of the plane, which is why BotSteering applies the strip's half height to
// y.
Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// Gems and pickups farther than this are out of sight and out of mind.
constexpr float GoalReach = 6;

// What touching a monster costs, from its attack; bosses and projectiles cost more.
float ThreatWeight(const MonsterCtrl& monster) {
    // Cfg must not be null here; the caller turns monsters without one into goals first. The clamp
    // comes before the multipliers, so they can go past its limits: Atk 40 gives 5, clamped to 4,
    // doubled to 8 for a boss, and 2.4 if that boss is frozen.
    const cfgs::Monster* cfg = monster.Data->Cfg;
    float weight = std::clamp(static_cast<float>(cfg->Atk) / 8.0f, 0.5f, 4.0f);
    if (monster.BossData) weight *= 2;
    if (cfg->Hp <= 1) weight *= 1.5f;  // a projectile: it never stops to fight
    if (monster.IsFrozen()) weight *= 0.3f;
    return weight;
}

// Heal drops are worth most when hurt; gold and other finds a little more than a gem.
float PickupValue(const PickupCtrl& pickup, float hpShare) {
    // At full health a heal is worth 1, less than the 2 of other pickups; at half health it is
    // worth 4, and near zero almost 7.
    if (dynamic_cast<const PickupCtrl4003*>(&pickup)) return 1 + 6 * (1 - hpShare);
    return 2;
}

void AddThreatsAndBoxes(BotView& view, Vec3 at) {
    for (const engine::Ref<MonsterCtrl>& m : MonsterMgr::Instance().GetInViewMonsters(at)) {
        const MonsterCtrl* monster = m.Get();
        if (!monster || !monster->Data || monster->Data->CurHp <= 0) continue;
        const Vec2 pos = Flat(monster->Position());
        if (!monster->Data->Cfg) {
            // A box: break it for what lies inside.
            view.Goals.push_back({pos, 1.5f});
            continue;
        }
        // Speed 0 keeps a frozen monster where it stands in the look-ahead, so it is an obstacle
        // to drive around and not a pursuer.
        view.Threats.push_back({pos, monster->IsFrozen() ? 0.0f : monster->Data->CurSpd, monster->Radius(),
                                ThreatWeight(*monster)});
    }
}

// Reads view.Tank and view.HpShare, so both must be filled in before the call.
void AddGoals(BotView& view) {
    auto add = [&view](const PickupCtrl* p, float value) {
        if (!p || p->IsAttracted() || !p->GetNode()->ActiveInHierarchy()) return;
        const Vec2 pos = Flat(p->GetNode()->Position());
        if ((pos - view.Tank).SqrMagnitude() < GoalReach * GoalReach) view.Goals.push_back({pos, value});
    };
    PickupMgr& pickups = PickupMgr::Instance();
    for (const auto& gem : pickups.ExpList()) add(gem.Get(), 1);
    for (const auto& pickup : pickups.PickupList())
        if (const PickupCtrl* p = pickup.Get()) add(p, PickupValue(*p, view.HpShare));
    // A boss's marker is worth a detour through a thin crowd.
    for (const auto& marker : pickups.WantedList()) {
        // No GoalReach test here, so a marker pulls from any distance. Straight ahead at 15 units
        // it scores 8 / (1 + 15) = 0.5, the same as a gem 1 unit away.
        const PickupCtrl4005* p = marker.Get();
        if (p && p->GetNode()->ActiveInHierarchy()) view.Goals.push_back({Flat(p->GetNode()->Position()), 8});
    }
}

}  // namespace

void FightBot::SetOn(bool on, bool steer) {
    engine::Node* node = BotNode();
    if (on) {
        if (!node) node = engine::Node::Create(BotNodeName);
        FightBot* bot = node->GetComponent<FightBot>();
        if (!bot) bot = node->AddComponent<FightBot>();
        if (!node->GetComponent<FightLog>()) node->AddComponent<FightLog>();
        // Handing the stick back: what the bot held must not stay held.
        if (bot->_steers && !steer) engine::ui::StickInput::ReleaseScripted();
        bot->_steers = steer;
        return;
    }
    if (!node) return;
    // Released only if the bot was steering, so a stick held by a script stays as it is.
    if (node->GetComponent<FightBot>()->_steers) engine::ui::StickInput::ReleaseScripted();
    node->Destroy();
}

bool FightBot::IsOn() { return BotNode() != nullptr; }

engine::Node* FightBot::Root() { return BotNode(); }

Vec2 FightBot::Steering() {
    TankCtrl* tank = LiveTank();
    if (!tank) return {};
    const Vec3 at = tank->Position();
    BotView view;
    view.Tank = Flat(at);
    view.TankSpeed = tank->Data->GetSpd();
    // Without a maximum the tank counts as unhurt, which also avoids dividing by zero.
    view.HpShare = tank->Data->MaxHp > 0 ? tank->Data->CurHp / static_cast<float>(tank->Data->MaxHp) : 1;
    view.LastDir = tank->Dir();
    const cfgs::Level* level = FightMgr::Instance().LevelCfg;
    // On other level types this stays 0, which turns off both the clamping and the edge cost in
    // BotSteering.
    if (level && level->SpawnType == cfgs::ELevelSpawnType::Horizontal) view.StripHalfHeight = TankCtrl::StripHalfHeight;
    AddThreatsAndBoxes(view, at);
    AddGoals(view);
    return BotSteering::Choose(view);
}

LvUpItem* FightBot::ChooseCard(const std::vector<LvUpItem*>& cards) {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    if (cards.empty() || !tank) return nullptr;
    // Lower is better: 0 a weapon already owned, 1 a new weapon while there is room, 2 an owned
    // item, 3 a new item, 4 a new weapon when full. Offered a new item, an owned item and a new
    // weapon with no room (3, 2, 4), it takes the owned item. On a tie the earlier card wins,
    // since only a strictly lower rank replaces the best.
    auto rank = [tank](const LvUpItem* card) {
        const int32_t id = card->ItemId();
        if (LvUpItem::IsWeaponId(id)) {
            if (tank->GetWeapon(id)) return 0;
            return tank->IsFull() ? 4 : 1;
        }
        return tank->GetItem(id) ? 2 : 3;
    };
    LvUpItem* best = cards.front();
    for (LvUpItem* card : cards)
        if (rank(card) < rank(best)) best = card;
    return best;
}

void FightBot::Update() {
    _pickCard();
    _claimWanted();
    if (_steers) _closeFound();  // what the script drives onto, the script handles
    _steer();
}

void FightBot::_pickCard() {
    PopupLvUp* popup = LmUiMgr::Instance().GetUIComp<PopupLvUp>(ILvUpPopup::Prefab);
    engine::Node* row = popup ? popup->layout.Get() : nullptr;
    std::vector<LvUpItem*> cards;
    if (row && !popup->IsFading())
        for (int i = 0; i < row->ChildCount(); ++i) {
            engine::Node* child = row->Child(i);
            LvUpItem* card = child->IsDestroying() ? nullptr : child->GetComponent<LvUpItem>();
            // Only cards that could be tapped right now count. While none can, the wait goes back
            // to zero, so a new set gets its full delay.
            if (card && card->ItemId() != 0 && card->btn && card->btn->Interactable()) cards.push_back(card);
        }
    if (cards.empty()) {
        _cardWait = 0;
        return;
    }
    // Unscaled time, so the wait still runs out when the game's time scale is zero.
    _cardWait += engine::Time::UnscaledDeltaTime();
    if (_cardWait < CardDelay) return;
    _cardWait = 0;
    if (LvUpItem* card = ChooseCard(cards)) engine::ui::UiAutomation::TapNode(*card->GetNode());
}

void FightBot::_claimWanted() {
    LmUiMgr& ui = LmUiMgr::Instance();
    PopupWanted* popup = ui.GetUIComp<PopupWanted>(IWantedPopup::Prefab);
    engine::Node* target = nullptr;
    // Only while it is the popup in front: a level-up popup over it takes the taps.
    const std::vector<std::string> stack = ui.PopupKeys();
    if (popup && !popup->IsFading() && !stack.empty() && stack.back() == LmUiMgr::KeyOf(IWantedPopup::Prefab)) {
        engine::Node* yes = popup->btnYes ? popup->btnYes->GetNode() : nullptr;
        // A ready poster goes before the yes button, which is tapped only while it is showing.
        if (popup->PosterReady())
            target = popup->imgWanted->GetNode();
        else if (yes && yes->ActiveInHierarchy())
            target = yes;
    }
    if (!target) {
        _wantedWait = 0;
        return;
    }
    _wantedWait += engine::Time::UnscaledDeltaTime();
    if (_wantedWait < CardDelay) return;
    _wantedWait = 0;
    engine::ui::UiAutomation::TapNode(*target);
}

void FightBot::_closeFound() {
    LmUiMgr& ui = LmUiMgr::Instance();
    const std::vector<std::string> stack = ui.PopupKeys();
    engine::Node* target = nullptr;
    for (const char* prefab : {IMapObjectPopup::MapItemPrefab, IMapObjectPopup::FuncItemPrefab,
                               IMapObjectPopup::MapTankPrefab}) {
        auto* popup = ui.GetUIComp<LmPopup>(prefab);
        // Only while it is the popup in front, and settled.
        if (!popup || popup->IsFading() || stack.empty() || stack.back() != LmUiMgr::KeyOf(prefab)) continue;
        // Closing is the default. An item popup is taken instead, unless the tank already owns
        // that item at its maximum level.
        target = popup->GetNode()->Find("Panel/BtnClose");
        if (auto* mapItem = dynamic_cast<PopupMapItem*>(popup)) {
            TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
            ItemData* owned = tank ? tank->GetItem(mapItem->ItemId()) : nullptr;
            if (!(owned && owned->IsMaxLv())) target = popup->GetNode()->Find("Panel/BtnGet");
        }
    }
    // Also reached when the button wasn't found in the popup: no tap, and the wait starts over.
    if (!target) {
        _foundWait = 0;
        return;
    }
    _foundWait += engine::Time::UnscaledDeltaTime();
    if (_foundWait < CardDelay) return;
    _foundWait = 0;
    engine::ui::UiAutomation::TapNode(*target);
}

void FightBot::_steer() {
    if (!_steers || !LiveTank()) return;
    const Vec2 dir = Steering();
    // A zero direction means stand still, so the stick is let go; otherwise the last held course
    // would carry on.
    if (dir.SqrMagnitude() > 0)
        engine::ui::StickInput::HoldScripted(dir);
    else
        engine::ui::StickInput::ReleaseScripted();
}
