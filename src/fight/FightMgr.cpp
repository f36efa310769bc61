// FightMgr, in sections: settings; entering; the fight tick and waves; victory, defeat
// and exit; the revive; leaving; damage numbers; the automation dump.
#include "fight/FightMgr.h"

#include <stdexcept>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "fight/FightPopups.h"
#include "fight/FightRoot.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight/TextFly.h"
#include "meta/OptionsMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmPoolMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/utils/LmStartupLog.h"
#include "meta/AchMgr.h"
#include "sdk/report/LmReportMgr.h"
#include "tables/LmCfgUtils.h"

using engine::Camera;
using engine::Tween;

namespace {

constexpr const char* PageFightPrefab = "Assets/Prefabs/FightUi/PageFight.prefab";
constexpr const char* PopupEndPrefab = "Assets/Prefabs/FightUi/PopupEnd.prefab";

// The follow camera's field of view and follow height together, on unscaled time.
void JoinCameraMove(engine::Sequence& seq, float fov, float height, float duration, bool append) {
    Tween fovTween = Tween::To([] { return Camera::Main().Fov(); }, [](float v) { Camera::Main().SetFov(v); }, fov,
                               duration);
    Tween heightTween = Tween::To([] { return Camera::Main().FollowHeight(); },
                                  [](float v) { Camera::Main().SetFollowHeight(v); }, height, duration);
    if (append) {
        seq.Append(fovTween);
    } else {
        seq.Join(fovTween);
    }
    seq.Join(heightTween);
}

const char* ResultName(FightResult r) {
    switch (r) {
        case FightResult::Win: return "win";
        case FightResult::Fail: return "fail";
        case FightResult::Exit: return "exit";
        default: return "";
    }
}

}  // namespace

// ---- settings

void FightMgr::SetShowArrow(bool value) {
    if (value == _showArrow) return;
    _showArrow = value;
    LmSaveMgr::Instance().SaveBool("ShowArrow", value);
}

void FightMgr::SetSkipAnim(bool value) {
    if (value == _skipAnim) return;
    _skipAnim = value;
    LmSaveMgr::Instance().SaveBool("SkipAnim", value);
}

// ---- entering

void FightMgr::Start(const cfgs::Tank* tankCfg, int32_t level) { engine::Spawn(EnterFight(tankCfg, level)); }

// A fight that cannot start (no such level, a template that does not load, a step that
// throws) logs one error, tears down what the entry built and puts the fight's numbers
// back, so the game stays where it was instead of half inside a fight.
engine::Task<void> FightMgr::EnterFight(const cfgs::Tank* tankCfg, int32_t level) {
    const int epoch = ++Instance()._epoch;
    const EntryState before = Instance()._entryState();
    if (std::string error = _checkEntry(tankCfg, level); !error.empty()) {
        Instance()._abortEntry(before, {}, error);
        co_return;
    }
    Instance()._beginEntry(level);

    engine::Ref<engine::Node> rootNode = co_await LmResUtils::Instantiate(FightRootPrefab, nullptr);
    if (Instance()._epoch != epoch) {
        if (rootNode) rootNode->Destroy();
        co_return;
    }
    if (!rootNode || !rootNode->GetComponent<::FightRoot>()) {
        Instance()._abortEntry(before, rootNode, "the scene root did not load");
        co_return;
    }
    Instance().FightRoot = rootNode->GetComponent<::FightRoot>();

    engine::Ref<engine::Node> tankNode = co_await LmResUtils::Instantiate(TankPrefab, rootNode.Get());
    FightMgr& m = Instance();
    if (m._epoch != epoch) {
        if (tankNode) tankNode->Destroy();
        co_return;
    }
    if (!tankNode || !tankNode->GetComponent<::TankCtrl>()) {
        m._abortEntry(before, tankNode, "the tank did not load");
        co_return;
    }
    std::string error;
    try {
        m._finishEntry(*tankCfg, level, tankNode.Get());
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) m._abortEntry(before, {}, error);
}

std::string FightMgr::_checkEntry(const cfgs::Tank* tankCfg, int32_t level) {
    if (!tankCfg) return "no tank was given";
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    if (!tables.TbLevel.Find(level)) return "there is no level " + std::to_string(level);
    if (!tables.TbWave.Get(level, 1)) return "level " + std::to_string(level) + " has no wave 1";
    return "";
}

void FightMgr::_beginEntry(int32_t level) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    LevelCfg = &tables.TbLevel.Get(level);
    WaveCfg = tables.TbWave.Get(level, 1);
    GameOver = false;
    _result = FightResult::None;
    _waveMissing = false;
    BoxId = WaveCfg->Box;
    BgmId = WaveCfg->Bgm;
    _showArrow = LmSaveMgr::Instance().LoadBool("ShowArrow", false);
    _skipAnim = LmSaveMgr::Instance().LoadBool("SkipAnim", false);
    _playMapBgm();
    _preload.Hold(level);
    FightPreload::RasterizeDamageGlyphs();
}

// The steps after the tank has loaded, up to the first tick.
void FightMgr::_finishEntry(const cfgs::Tank& tankCfg, int32_t level, engine::Node* tankNode) {
    // Set before Init: the attribute updates of Init reach the tank through it.
    TankCtrl = tankNode->GetComponent<::TankCtrl>();
    TankCtrl->Init(tankCfg);
    if (::FightRoot* root = FightRoot.Get()) {
        root->InitMapItems();
        root->InitFuncItems();
        root->InitMapTank();
    }
    MainCam = &Camera::Main();
    _vCam = &Camera::Main();
    _vCam->Follow(engine::Ref<engine::Node>(tankNode));
    LmUiMgr::Instance().AddUI(PageFightPrefab, LmEUiLayer::Base, [](engine::Node* node) {
        // A HUD that arrives after its fight has gone goes too.
        if (!Instance().TankCtrl) {
            LmUiMgr::Instance().RemoveUI(PageFightPrefab, false);
            return;
        }
        if (LmPage* page = LmPage::Of(node)) FightMgr::Instance().PageFight = engine::Ref<engine::Component>(page);
        FightPreload::RasterizeHudGlyphs(*node);
        // The fight as a player first sees it: the tank on its map under the HUD.
        LmStartupLog::ReportOnce("first fight frame");
    });
    MonsterMgr::Instance().Init();
    MonsterMgr::Instance().UpdateWave(*WaveCfg);
    RogueMgr::Instance().Init();
    // What the tank carries, read when a check asks; nothing once the tank is gone.
    AchMgr::Instance().SetLoadoutSource([]() -> std::optional<AchTankLoadout> {
        const ::TankCtrl* tank = Instance().TankCtrl.Get();
        if (!tank) return std::nullopt;
        AchTankLoadout loadout;
        for (const engine::Ref<WeaponCtrl>& weapon : tank->WeaponList)
            if (weapon) loadout.WeaponLv[weapon->WeaponId()] = weapon->Lv();
        for (const ItemData& item : tank->ItemList) loadout.ItemLv[item.Id()] = item.Lv();
        return loadout;
    });
    FightTime = 0;
    _scheduleTick();
    LmReportMgr::Instance().OnEvent("进入战斗", {{"战车id", tankCfg.Id}, {"关卡", level}});
}

FightMgr::EntryState FightMgr::_entryState() const {
    return {LevelCfg, WaveCfg, GameOver, _result, _waveMissing, BoxId, BgmId, _showArrow, _skipAnim, FightTime};
}

void FightMgr::_abortEntry(const EntryState& before, engine::Ref<engine::Node> stray, const std::string& why) {
    engine::Log::Error("the fight could not start: " + why);
    if (stray) stray->Destroy();
    // Whatever of the fight was built goes as when leaving it.
    if (TankCtrl || FightRoot) ExitFight();
    _preload.Release();
    _unscheduleTick();
    TankCtrl = {};
    FightRoot = {};
    PageFight = {};
    LmAudioMgr::Instance().StopBgm();
    LevelCfg = before.LevelCfg;
    WaveCfg = before.WaveCfg;
    GameOver = before.GameOver;
    _result = before.Result;
    _waveMissing = before.WaveMissing;
    BoxId = before.BoxId;
    BgmId = before.BgmId;
    _showArrow = before.ShowArrow;
    _skipAnim = before.SkipAnim;
    FightTime = before.FightTime;
}

// ---- the fight tick

void FightMgr::_scheduleTick() {
    // No delay: the first tick runs inside this call; interval 0: then once every frame.
    LmTimerExt::Schedule(this, LmBind(this, &FightMgr::_tick), 0, -1, 0, false);
}

void FightMgr::_unscheduleTick() { LmTimerExt::Unschedule(this, LmBind(this, &FightMgr::_tick)); }

bool FightMgr::IsTicking() const { return LmTimerExt::IsScheduled(this, LmBind(const_cast<FightMgr*>(this), &FightMgr::_tick)); }

void FightMgr::_tick() {
    if (!LevelCfg || !WaveCfg) return;
    float dt = engine::Time::DeltaTime();
    FightTime += 2 * dt;
    if (FightTime >= static_cast<float>(LevelCfg->Time)) {
        _win();
        return;
    }
    if (WaveCfg->Time > 0 && FightTime > static_cast<float>(WaveCfg->Time)) _nextWave();
    MonsterMgr::Instance().Tick(dt);
}

void FightMgr::_nextWave() {
    const cfgs::Wave* next = cfgs::LmCfgUtils::Tables().TbWave.Get(WaveCfg->Level, WaveCfg->WaveId + 1);
    if (!next) {
        // The fight stays on the last wave found.
        if (!_waveMissing)
            engine::Log::Warning("level " + std::to_string(WaveCfg->Level) + " has no wave " +
                                 std::to_string(WaveCfg->WaveId + 1) + "; the fight stays on wave " +
                                 std::to_string(WaveCfg->WaveId));
        _waveMissing = true;
        return;
    }
    WaveCfg = next;
    MonsterMgr::Instance().UpdateWave(*WaveCfg);
    // A wave without a map keeps the map, the box kind and the music.
    if (WaveCfg->Map <= 0) return;
    if (::FightRoot* root = FightRoot.Get()) root->UpdateMap(WaveCfg->Map);
    BoxId = WaveCfg->Box;
    MonsterMgr::Instance().UpdateBox();
    BgmId = WaveCfg->Bgm;
    // The new wave's bosses are still loading, so not yet counted, but their meeting
    // music has started in UpdateWave and must not be cut.
    if (MonsterMgr::Instance().BossCount() < 1 && WaveCfg->Boss.empty()) _playMapBgm();
}

void FightMgr::_playMapBgm() const {
    LmAudioMgr::Instance().PlayBgm("Assets/Audios/bgm_map" + std::to_string(BgmId) + ".ogg", true);
}

int32_t FightMgr::WaveId() const { return WaveCfg ? WaveCfg->WaveId : 0; }

// ---- victory, defeat and exit

void FightMgr::_win() {
    GameOver = true;
    _result = FightResult::Win;
    LmAudioMgr::Instance().PlayBgm("Assets/Audios/bgm_win.ogg", false);
    // The final time shows on the HUD (its own timer stops with the clock).
    if (LmPage* page = LmPage::Of(LmUiMgr::Instance().GetUI(PageFightPrefab)))
        engine::ComponentRegistry::Invoke(*page, "UpdateTime");
    _gameOver();
    MonsterMgr::Instance().Clear();
    LmPoolMgr::Instance().Clear(TextFlyPrefab);
    // Clearing the pool destroys only the idle numbers; those still flying (frozen by the
    // paused clock) go too, so that every number disappears at once.
    if (::FightRoot* root = FightRoot.Get())
        for (TextFly* text : root->GetNode()->GetComponentsInChildren<TextFly>(true)) text->GetNode()->Destroy();
}

void FightMgr::Fail() {
    if (GameOver) return;
    GameOver = true;
    _result = FightResult::Fail;
    LmAudioMgr::Instance().PlayBgm("Assets/Audios/bgm_fail.ogg", false);
    _gameOver();
}

// A level-up or bounty taken in the frame the fight ended opened (or is loading) over the
// end: it has nothing left to offer, and would stay up over the results.
void FightMgr::ResumeUnlessOver() {
    // Another popup that paused the fight keeps it paused until it closes.
    if (!Instance().GameOver && !FightPopups::AnyOpenBesides("")) engine::Time::SetTimeScale(1);
}

void FightMgr::_closeFightPopups() { FightPopups::CloseAll(); }

// The end and revive sequences hold the block layer until they complete; one killed
// before that gives its hold back, or input would stay blocked into the next fight.
void FightMgr::_holdBlockLayer() {
    if (_blockHeld) return;
    _blockHeld = true;
    LmUiMgr::Instance().ShowBlockLayer();
}

void FightMgr::_releaseBlockLayer() {
    if (!_blockHeld) return;
    _blockHeld = false;
    LmUiMgr::Instance().HideBlockLayer();
}

void FightMgr::_killCameraSequence() {
    _seq.Kill();
    _releaseBlockLayer();
}

void FightMgr::_gameOver() {
    _closeFightPopups();
    _killCameraSequence();
    _holdBlockLayer();
    engine::Time::SetTimeScale(0);
    _unscheduleTick();
    _seq = engine::Sequence::Create();
    JoinCameraMove(_seq, CloseFov, CloseFollowHeight, 3, true);
    _seq.AppendInterval(1);
    _seq.SetUpdate(true).OnComplete([] {
        Instance()._releaseBlockLayer();
        LmUiMgr::Instance().AddUI(PopupEndPrefab, LmEUiLayer::Popup);
    });
}

void FightMgr::Exit() {
    if (GameOver) return;
    GameOver = true;
    _result = FightResult::Exit;
    _closeFightPopups();
    engine::Time::SetTimeScale(0);
    _unscheduleTick();
    LmUiMgr::Instance().AddUI(PopupEndPrefab, LmEUiLayer::Popup);
}

// ---- the revive

void FightMgr::Revive() {
    _killCameraSequence();
    _holdBlockLayer();
    engine::Time::SetTimeScale(0);
    _unscheduleTick();
    _seq = engine::Sequence::Create();
    JoinCameraMove(_seq, CloseFov, CloseFollowHeight, 1, true);
    engine::Node* bar = TankCtrl ? TankCtrl->HpBar.Get() : nullptr;
    if (bar) {
        _seq.Append(engine::NodeTweens::ScaleX(bar, 0.5f, 1));
    } else {
        _seq.AppendInterval(1);
    }
    JoinCameraMove(_seq, NormalFov, NormalFollowHeight, 1, true);
    _seq.SetUpdate(true).OnComplete([] { Instance()._onReviveDone(); });
}

void FightMgr::_onReviveDone() {
    if (::TankCtrl* tank = TankCtrl.Get(); tank && tank->Data) {
        // However far below zero the hit took it, the tank comes back at exactly half.
        if (tank->Data->CurHp < 0) tank->Data->CurHp = 0;
        tank->Heal(static_cast<float>(tank->Data->MaxHp) * 0.5f);
        tank->SetDaddy(ReviveInvulnerability);
    }
    _releaseBlockLayer();
    if (GameOver) return;
    _scheduleTick();
    // A popup that paused the fight restores the time scale when it closes.
    if (!FightPopups::AnyOpenBesides("")) engine::Time::SetTimeScale(1);
}

// ---- leaving

void FightMgr::ExitFight() {
    LmUiMgr::Instance().RemoveUI(PageFightPrefab, true);
    _closeFightPopups();
    _unscheduleTick();
    _killCameraSequence();
    MonsterMgr::Instance().Clear();
    PickupMgr::Instance().Clear();
    Camera& cam = _vCam ? *_vCam : Camera::Main();
    cam.Follow({});
    cam.SetFov(NormalFov);
    cam.SetFollowHeight(NormalFollowHeight);
    if (::TankCtrl* tank = TankCtrl.Get()) tank->GetNode()->Destroy();
    if (::FightRoot* root = FightRoot.Get()) root->GetNode()->Destroy();
    LmPoolMgr::Instance().ClearAll();
    _preload.Release();
    AchMgr::Instance().PassAchSetForEnd.clear();
}

// ---- damage numbers

void FightMgr::ShowTextFly(engine::Vec3 pos, std::string str, LmEDmgType dmgType, bool onTank) {
    if (!OptionsMgr::Instance().ShowsDmgNumber(dmgType, onTank)) return;
    engine::Spawn(ShowTextFlyTask(pos, std::move(str), dmgType));
}

engine::Task<void> FightMgr::ShowTextFlyTask(engine::Vec3 pos, std::string str, LmEDmgType dmgType) {
    engine::Ref<engine::Node> node = co_await LmPoolMgr::Get(TextFlyPrefab, 0);
    if (!node) co_return;
    ::FightRoot* root = Instance().FightRoot.Get();
    TextFly* text = node->GetComponent<TextFly>();
    if (!root || !text) {
        // The fight ended meanwhile (or the template is not a damage number).
        LmPoolMgr::Instance().Return(TextFlyPrefab, node);
        co_return;
    }
    node->SetParent(root->GetNode());
    node->SetPosition(pos);
    text->Init(str, dmgType);
}

// ---- the automation dump

nlohmann::json FightMgr::Dump() const {
    MonsterMgr& monsters = MonsterMgr::Instance();
    return {{"level", LevelCfg ? LevelCfg->Id : 0},
            {"fightTime", FightTime},
            {"seconds", FightTime * 0.5f},
            {"wave", WaveId()},
            {"map", FightRoot ? FightRoot->MapId() : 0},
            {"boxId", BoxId},
            {"bgmId", BgmId},
            {"gameOver", GameOver},
            {"result", ResultName(_result)},
            {"ticking", IsTicking()},
            {"kills", monsters.KillCount()},
            {"monsters", monsters.MonsterCount()},
            {"bosses", monsters.BossCount()},
            {"hasTank", static_cast<bool>(TankCtrl)},
            {"timeScale", engine::Time::TimeScale()}};
}

void FightMgr::RegisterDump() {
    engine::DumpRegistry::Register("FightMgr", [] { return Instance().Dump(); });
}
