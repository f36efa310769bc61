#pragma once
// One fight from entry to exit: builds the scene (scene root and map, tank), starts the
// monster manager, runs the fight tick (clock, waves, victory), ends the fight by victory,
// defeat or the player's exit, plays the automatic revive and spawns damage numbers.
// Every fight part reaches the tank, the scene root, the camera, the level and the wave
// through it, and checks GameOver before work that must stop once the fight has ended.
//
// States: idle -> entering (EnterFight until the tick is scheduled) -> running (tick every
// frame; popups may hold the time scale at 0) <-> reviving (tick stopped, time scale 0,
// camera sequence on unscaled time) -> ending (GameOver, close-up) -> over (waiting for
// ExitFight). The clock counts two units per second of scaled time; level and wave times
// are in these units.
//
// The engine's main camera is also the follow camera (field of view, follow target and
// follow offset), so MainCam and the follow camera are the same object.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "fight/FightPreload.h"
#include "framework/events/LmSingleton.h"
#include "framework/utils/LmEDmgType.h"

namespace cfgs {
struct Level;
struct Tank;
struct Wave;
}  // namespace cfgs
namespace engine {
class Camera;
class Component;
class Node;
}  // namespace engine

class FightRoot;
class TankCtrl;

// How the last fight ended (for the automation dump and the end screen).
enum class FightResult { None, Win, Fail, Exit };

class FightMgr : public LmSingleton<FightMgr> {
public:
    static constexpr const char* FightRootPrefab = "Assets/Prefabs/Fight/FightRoot.prefab";
    static constexpr const char* TankPrefab = "Assets/Prefabs/Fight/Tank.prefab";
    static constexpr const char* TextFlyPrefab = "Assets/Prefabs/Fight/TextFly.prefab";
    static constexpr float NormalFov = 20;
    static constexpr float NormalFollowHeight = 2.95f;
    static constexpr float CloseFov = 10;
    static constexpr float CloseFollowHeight = 3.2f;
    static constexpr float ReviveInvulnerability = 3;

    engine::Ref<::FightRoot> FightRoot;
    engine::Ref<::TankCtrl> TankCtrl;
    // The HUD page, set once the HUD has loaded.
    engine::Ref<engine::Component> PageFight;
    float FightTime = 0;
    engine::Camera* MainCam = nullptr;
    const cfgs::Level* LevelCfg = nullptr;
    const cfgs::Wave* WaveCfg = nullptr;
    int32_t BoxId = 0;
    int32_t BgmId = 0;
    bool GameOver = false;

    // Saved as bools under "ShowArrow" and "SkipAnim" when set to a different value.
    bool ShowArrow() const { return _showArrow; }
    void SetShowArrow(bool value);
    bool SkipAnim() const { return _skipAnim; }
    void SetSkipAnim(bool value);

    // Builds and starts the fight; callers start it without waiting (Start). tankCfg is a
    // row of the tables, which outlive every fight.
    static engine::Task<void> EnterFight(const cfgs::Tank* tankCfg, int32_t level);
    // Fire-and-forget EnterFight.
    static void Start(const cfgs::Tank* tankCfg, int32_t level);
    // Defeat: the tank died with no revive left.
    void Fail();
    // The automatic revive: close-up, half HP, 3 s of invulnerability.
    void Revive();
    // The player's exit from the pause popup: over at once, no close-up.
    void Exit();
    // Tears the fight down (the end popup's close button).
    void ExitFight();
    // A floating number at a world position; started without waiting.
    // onTank: a number over the tank itself, which the "large hits only" option keeps.
    // The player's damage-number option may leave it out (OptionsMgr::ShowsDmgNumber).
    static void ShowTextFly(engine::Vec3 pos, std::string str, LmEDmgType dmgType, bool onTank = false);

    bool IsTicking() const;
    FightResult Result() const { return _result; }
    // The wave the fight is on (0 outside a fight).
    int32_t WaveId() const;
    // Whether the end or revive camera sequence is still playing.
    bool IsCameraSequencePlaying() const { return _seq.IsActive(); }

    // Clock, wave, game over, result, kills: the "FightMgr" automation dump.
    nlohmann::json Dump() const;
    static void RegisterDump();

    void _tick();
    // A popup the fight paused for could not come (its template did not load): the fight
    // goes on unless it is over, instead of staying paused for nothing.
    static void ResumeUnlessOver();

private:
    friend class LmSingleton<FightMgr>;
    FightMgr() = default;

    // What an entry changes before it knows it can start, put back if it cannot.
    struct EntryState {
        const cfgs::Level* LevelCfg;
        const cfgs::Wave* WaveCfg;
        bool GameOver;
        FightResult Result;
        bool WaveMissing;
        int32_t BoxId;
        int32_t BgmId;
        bool ShowArrow;
        bool SkipAnim;
        float FightTime;
    };

    // Why the fight cannot start ("" when it can), before anything changes.
    static std::string _checkEntry(const cfgs::Tank* tankCfg, int32_t level);
    // Level, wave, flags and the map music.
    void _beginEntry(int32_t level);
    void _finishEntry(const cfgs::Tank& tankCfg, int32_t level, engine::Node* tankNode);
    EntryState _entryState() const;
    // One error; what was built goes (stray: a loaded node that is not part of the fight).
    void _abortEntry(const EntryState& before, engine::Ref<engine::Node> stray, const std::string& why);
    void _win();
    void _gameOver();
    void _holdBlockLayer();
    void _releaseBlockLayer();
    void _killCameraSequence();
    void _closeFightPopups();
    void _scheduleTick();
    void _unscheduleTick();
    void _nextWave();
    void _onReviveDone();
    void _playMapBgm() const;
    static engine::Task<void> ShowTextFlyTask(engine::Vec3 pos, std::string str, LmEDmgType dmgType);

    engine::Camera* _vCam = nullptr;
    bool _showArrow = false;
    bool _skipAnim = false;
    FightResult _result = FightResult::None;
    // The next wave was missing (warned once this fight).
    bool _waveMissing = false;
    // The end or revive camera sequence, and whether it holds the block layer (one count).
    engine::Sequence _seq;
    bool _blockHeld = false;
    // Raised by every EnterFight: a slow load of an earlier fight stops quietly.
    int _epoch = 0;
    // What this fight will spawn from, loaded during its entry.
    FightPreload _preload;
};
