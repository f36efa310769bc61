#pragma once
// Owns every live monster, treasure box and monster projectile of a fight: the registry
// and its 0.64-unit grid, creation from pooled templates, removal and the kill count, the
// weapons' target queries, kill-all and the global freeze, relocation of stragglers, crowd
// separation near the tank, the boss count with its music, the wave spawner and the box
// timer. Per fight: Init at the start, UpdateWave and Tick while it runs, Clear at the end.
//
// Registration invariant: a registered controller is in exactly the grid list of its
// Cell; MonsterCount() is the number of them. Creations are asynchronous: between the request and the
// registration a template may load, and meanwhile the new monster is neither counted nor
// found by queries. A creation that finishes after Clear or the next Init (another fight)
// gives its node back and registers nothing.
//
// Queries return new lists of handles that the caller owns; an entry reads as empty once
// its object has been freed. Queries touch only nearby cells: 9 for GetNearbyMonsters,
// at most the rings up to distance 5 for GetNearestMonsters, 121 for the view query.
// SetSearch(Scan) gives the same answers (and the same separation) by measuring every
// registered monster instead, as a search without the grid must: the reference for tests
// and benchmarks.
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "fight/monsters/CrowdSnapshot.h"
#include "fight/monsters/MonsterCell.h"
#include "fight/monsters/MonsterGrid.h"
#include "framework/events/LmSingleton.h"
#include "tables/BossData.h"
#include "tables/Level.h"
#include "tables/MonsterKey.h"
#include "tables/Wave.h"

class BoxCtrl;
class MonsterCtrl;
class MonsterSpawner;

enum class MonsterSearch { Grid, Scan };

class MonsterMgr : public LmSingleton<MonsterMgr> {
public:
    using MonsterList = std::vector<engine::Ref<MonsterCtrl>>;

    static constexpr int MaxMonsterNum = 400;
    static constexpr float SpawnMinDistance = 2.72f;
    static constexpr float SpawnMaxDistance = 4.0f;
    // Half the height of a horizontal level's strip.
    static constexpr float StripHalfHeight = 2.56f;
    // Boxes of a horizontal level stand on one of these two lines.
    static constexpr float BoxStripZ = 2.4f;
    static constexpr float IceAllDuration = 10;
    static constexpr const char* BoxPrefab = "Assets/Prefabs/Fight/Monsters/Box.prefab";

    ~MonsterMgr();

    // Resets the fight state and creates the current wave's initial population.
    void Init();
    // Stops every scripted event and destroys everything registered (not pooled). The
    // counters keep their values until the next Init.
    void Clear();
    // The wave start: scripted events, elites, bosses and their music.
    void UpdateWave(const cfgs::Wave& waveCfg);
    // The map changed: every box fades to the new box kind.
    void UpdateBox();
    // One fight frame with the scaled frame time: spawning, the box timer, the freeze
    // timer, crowd separation.
    void Tick(float dt);

    // pos (0, 0, 0) picks a random spawn position. Yields the registered monster, or an
    // empty handle when the template or its row is missing (one warning) or the fight
    // ended meanwhile.
    static engine::Task<engine::Ref<MonsterCtrl>> CreateMonster(cfgs::MonsterKey key, engine::Vec3 pos,
                                                                std::optional<cfgs::BossData> bossData = {});
    // A projectile flying straight at the tank, never relocated, living 10 s.
    static engine::Task<engine::Ref<MonsterCtrl>> CreateMonsterBullet(cfgs::MonsterKey key, engine::Vec3 pos);
    // Unregisters, returns the node to its pool and counts a kill ("UpdateKill"), also for
    // a monster that is no longer listed. Callers remove a monster once.
    void RemoveMonster(MonsterCtrl* monster);
    // Unregisters and returns the box to its pool; not a kill.
    void RemoveBox(BoxCtrl* boxCtrl);
    // Stops the spawner's timers and forgets it.
    void RemoveEvent(MonsterSpawner* mapEvent);
    // Moves the monster to the far side of the tank, 2.72 to 4 units away.
    void ResetPos(MonsterCtrl* monsterCtrl);
    // Re-files the monster under the cell of its current position.
    void UpdateMonsterCell(MonsterCtrl* monsterCtrl);
    // Unregisters a monster or box whose node is being destroyed by someone else (no kill,
    // no pool); the controller calls it from OnDestroy.
    void Forget(MonsterCtrl* ctrl);

    // Everything registered in the 3 x 3 cells around pos (dead, boxes and projectiles
    // included), rows of z outer, x inner, each cell in list order.
    MonsterList GetNearbyMonsters(engine::Vec3 pos) const;
    // Live entries near pos, nearest first: the 3 x 3 block, and when it holds fewer than
    // num, the first ring (distance 2 to 5) that holds any. Not cut to num.
    MonsterList GetNearestMonsters(engine::Vec3 pos, int num) const;
    // Live entries within the 11 x 11 cells around pos that the main camera shows.
    MonsterList GetInViewMonsters(engine::Vec3 pos) const;
    // num picks (repeats allowed) among the live entries on screen around the tank.
    MonsterList GetRandomMonsters(int num) const;
    // Kills everything on screen around the tank (boxes open; kill-resistant survive).
    void KillAll(bool isAutoDie);
    // Freezes everything for 10 s; monsters created meanwhile start frozen.
    void IceAll();

    static engine::Vec3 GetRandomSpawnPos();
    static engine::Vec3 GetRandomSpawnPosBox();
    // Whether a scripted event happens on an int roll in [0, 100): chance / luck > roll.
    static bool EventHappens(int chance, float luck, int roll);
    // The percent chance of a box attempt with boxCount boxes on the map: below the
    // limit BoxChance x luck capped at BoxChanceMax, at the limit BoxChance alone. The
    // attempt succeeds on an int roll in [0, 100) below it.
    static float BoxChance(const cfgs::Level& level, int boxCount, float luck);

    // ---- counters and state
    int BossCount() const { return _bossCount; }
    int KillCount() const { return _killCount; }
    // Registered monsters, boxes and projectiles.
    int MonsterCount() const { return _grid.Count(); }
    int BoxCount() const { return static_cast<int>(_boxList.size()); }
    int EventCount() const { return static_cast<int>(_eventList.size()); }
    float IceLeftTime() const { return _iceLeftTime; }
    // Seconds since the last spawn pulse, and the box timer.
    float SpawnTimer() const { return _curInterval; }
    float BoxTimer() const { return _curBoxInterval; }
    // The ring of cells around the tank that this frame's separation walks (0 to 5).
    int SeparationRing() const { return _f; }
    const std::optional<cfgs::MonsterKey>& WantedBoss() const { return _wantedBoss; }
    const std::vector<engine::Ref<BoxCtrl>>& Boxes() const { return _boxList; }
    const MonsterGrid& Grid() const { return _grid; }

    // The population the spawner stops at: MaxMonsterNum in the game. Benchmarks raise it
    // to measure crowds past the game's own.
    int Ceiling() const { return _ceiling; }
    void SetCeiling(int ceiling) { _ceiling = ceiling; }

    MonsterSearch Search() const { return _search; }
    void SetSearch(MonsterSearch search) { _search = search; }

    // Bumped by Init and Clear: a creation begun before answers to an older fight.
    int Epoch() const { return _epoch; }

    // The "MonsterMgr" automation dump: counts (by kind too), boss count, kills, boxes,
    // running events, the freeze.
    nlohmann::json Dump() const;
    static void RegisterDump();

private:
    friend class LmSingleton<MonsterMgr>;
    friend class MonsterSpawner;
    MonsterMgr() = default;

    // ---- registry
    void DropAll();
    void Register(MonsterCtrl* ctrl, engine::Vec3 pos);
    void PlayBossEndMusic(const MonsterCtrl& boss);
    template <class F>
    void ForEachAround(MonsterCell centre, int radius, F&& f) const;
    template <class F>
    static void ForEachRingCell(MonsterCell centre, int k, F&& f);
    template <class F>
    void ForEachOnRing(MonsterCell centre, int k, F&& f) const;
    template <class Take>
    void NearestByScan(MonsterCell centre, engine::Vec3 pos, int num, Take& take) const;
    static bool IsLive(const MonsterCtrl* ctrl);

    // ---- fight frame
    void SpawnStep(float dt);
    void BoxStep(float dt);
    void IceStep(float dt);
    void Separate();
    // a: a member of the pass's crowd snapshot.
    void SeparateFrom(uint32_t a, std::vector<MonsterCtrl*>& moved);
    void SeparateByScan(MonsterCtrl* a, std::vector<MonsterCtrl*>& moved);

    // ---- spawning
    void SpawnOneOfEach(const cfgs::Wave& wave);
    void PlayBossMusic(const cfgs::BossData& boss);
    void PlayBossFightMusic();
    static void StartCreate(cfgs::MonsterKey key, engine::Vec3 pos, std::optional<cfgs::BossData> bossData = {});
    static engine::Task<void> CreateBox();

    MonsterGrid _grid;
    std::vector<engine::Ref<BoxCtrl>> _boxList;  // oldest first
    std::vector<std::shared_ptr<MonsterSpawner>> _eventList;
    int _bossCount = 0;
    std::optional<cfgs::MonsterKey> _wantedBoss;
    int _killCount = 0;
    float _curInterval = 0;
    float _curBoxInterval = 0;
    float _iceLeftTime = 0;
    int _f = 0;
    int _epoch = 0;
    int _bossBgm = 0;  // the fight music number that follows the meeting music
    MonsterSearch _search = MonsterSearch::Grid;
    int _ceiling = MaxMonsterNum;
    // Reused by the queries and the separation, so a frame allocates no scratch lists.
    mutable std::vector<std::pair<float, MonsterCtrl*>> _nearestScratch;
    mutable std::array<std::vector<std::pair<float, MonsterCtrl*>>, 6> _ringScratch;
    std::vector<MonsterCtrl*> _movedScratch;
    CrowdSnapshot _crowd;
};
