#include "app/bot/FightBot.h"

#include "app/bot/FightLog.h"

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
#include "fight/pickups/PickupCtrl4005.h"
#include "fight/pickups/PickupMgr.h"
#include "fight_ui/LvUpItem.h"
#include "fight/pickups/IMapObjectPopup.h"
#include "fight_ui/PopupLvUp.h"
#include "fight_ui/PopupMapItem.h"
#include "fight_ui/PopupWanted.h"
#include "framework/ui/LmUiMgr.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* BotNodeName = "FightBot";
// Below this length the summed pulls cancel out: the bot stands.
constexpr float StandStill = 0.05f;
// How far from the strip's edge the bot starts to turn back (horizontal levels).
constexpr float EdgeMargin = 0.6f;

engine::Node* BotNode() {
    engine::World& world = engine::World::Instance();
    for (int i = 0; i < world.RootCount(); ++i)
        if (engine::Node* root = world.Root(i); root->Name() == BotNodeName && !root->IsDestroying()) return root;
    return nullptr;
}

TankCtrl* LiveTank() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    return tank && tank->Data && tank->Data->CurHp >= 0 && !FightMgr::Instance().GameOver ? tank : nullptr;
}

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// Away from each monster within the danger radius, by how deep it is inside it.
Vec2 Danger(Vec3 at) {
    Vec2 push;
    for (const engine::Ref<MonsterCtrl>& m : MonsterMgr::Instance().GetInViewMonsters(at)) {
        const MonsterCtrl* monster = m.Get();
        if (!monster) continue;
        const Vec2 away = Flat(at - monster->Position());
        const float d = away.Magnitude();
        if (d >= FightBot::DangerRadius || d < 1e-4f) continue;
        const float depth = (FightBot::DangerRadius - d) / FightBot::DangerRadius;
        const float weight = monster->BossData ? 3.0f : 1.0f;
        push += away * (weight * depth * depth / d);
    }
    return push;
}

// Toward the nearest gem or pickup within reach.
Vec2 Greed(Vec3 at) {
    Vec2 best;
    float bestD = FightBot::PickupRadius;
    auto consider = [&](const PickupCtrl* p) {
        if (!p || !p->GetNode()->ActiveInHierarchy()) return;
        const Vec2 to = Flat(p->GetNode()->Position() - at);
        const float d = to.Magnitude();
        if (d < bestD && d > 1e-4f) {
            bestD = d;
            best = to / d;
        }
    };
    PickupMgr& pickups = PickupMgr::Instance();
    for (const auto& gem : pickups.ExpList()) consider(gem.Get());
    for (const auto& pickup : pickups.PickupList()) consider(pickup.Get());
    return best;
}

// Toward the nearest boss's reward marker within twice the reach (zero when none).
Vec2 Bounty(Vec3 at) {
    Vec2 best;
    float bestD = 2 * FightBot::PickupRadius;
    for (const auto& ref : PickupMgr::Instance().WantedList()) {
        const PickupCtrl4005* marker = ref.Get();
        if (!marker || !marker->GetNode()->ActiveInHierarchy()) continue;
        const Vec2 to = Flat(marker->GetNode()->Position() - at);
        const float d = to.Magnitude();
        if (d < bestD && d > 1e-4f) {
            bestD = d;
            best = to / d;
        }
    }
    return best;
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
    if (node->GetComponent<FightBot>()->_steers) engine::ui::StickInput::ReleaseScripted();
    node->Destroy();
}

bool FightBot::IsOn() { return BotNode() != nullptr; }

engine::Node* FightBot::Root() { return BotNode(); }

Vec2 FightBot::Steering() {
    TankCtrl* tank = LiveTank();
    if (!tank) return {};
    const Vec3 at = tank->Position();
    Vec2 dir = Danger(at);
    // Greed only while nothing presses hard: a gem is never worth walking into a crowd. A
    // bounty is worth pushing through a thin one.
    const Vec2 bounty = Bounty(at);
    if (bounty.SqrMagnitude() > 0 && dir.Magnitude() < 1)
        dir += bounty;
    else if (dir.Magnitude() < 0.5f)
        dir += Greed(at) * 0.7f;
    const cfgs::Level* level = FightMgr::Instance().LevelCfg;
    if (level && level->SpawnType == cfgs::ELevelSpawnType::Horizontal) {
        const float edge = TankCtrl::StripHalfHeight - EdgeMargin;
        if (at.z > edge) dir.y -= (at.z - edge) / EdgeMargin;
        if (at.z < -edge) dir.y += (-edge - at.z) / EdgeMargin;
    }
    return dir.Magnitude() < StandStill ? Vec2{} : dir.Normalized();
}

LvUpItem* FightBot::ChooseCard(const std::vector<LvUpItem*>& cards) {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    if (cards.empty() || !tank) return nullptr;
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
            if (card && card->ItemId() != 0 && card->btn && card->btn->Interactable()) cards.push_back(card);
        }
    if (cards.empty()) {
        _cardWait = 0;
        return;
    }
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
        target = popup->GetNode()->Find("Panel/BtnClose");
        if (auto* mapItem = dynamic_cast<PopupMapItem*>(popup)) {
            TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
            ItemData* owned = tank ? tank->GetItem(mapItem->ItemId()) : nullptr;
            if (!(owned && owned->IsMaxLv())) target = popup->GetNode()->Find("Panel/BtnGet");
        }
    }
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
    if (dir.SqrMagnitude() > 0)
        engine::ui::StickInput::HoldScripted(dir);
    else
        engine::ui::StickInput::ReleaseScripted();
}
