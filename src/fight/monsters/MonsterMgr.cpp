// Sections: fight state (Init, Clear) - creation and registration - removal and music -
// relocation and cells - queries - kill-all and freeze - the fight frame (spawn step, box
// timer, freeze timer, crowd separation) - wave start and boxes - spawn positions - dump.
#include "fight/monsters/MonsterMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DumpRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider.h"
#include "engine/task/TaskScheduler.h"
#include "fight/monsters/BoxCtrl.h"
#include "fight/monsters/CrowdSnapshot.h"
#include "fight/monsters/FightLink.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterSpawner.h"
#include "fight/monsters/PlacePooled.h"
#include "framework/events/LmEventMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmPoolMgr.h"
#include "framework/utils/LmViewUtils.h"

using engine::Node;
using engine::Ref;
using engine::Vec3;

namespace {
constexpr float BossMeetTime = 1.638f;
constexpr float BossMeetTime2 = 2.575f;  // for boss music 2
// Separate handles one ring of cells per tick, so rings 0 to 5 around the tank take six ticks.
constexpr int SeparationRings = 6;
constexpr int NearestMaxRing = 5;
constexpr int ViewRadius = 5;

std::string MapMusic() { return "Assets/Audios/bgm_map" + std::to_string(FightLink::BgmId()) + ".ogg"; }

engine::Task<void> Discard(engine::Task<Ref<MonsterCtrl>> creation) { co_await creation; }
}  // namespace

// ---------------------------------------------------------------- fight state

void MonsterMgr::Init() {
    // Dropping the old fight comes first, because it raises the epoch that the creations started
    // below will record.
    DropAll();
    _wantedBoss.reset();
    _bossCount = 0;
    _killCount = 0;
    _curInterval = _curBoxInterval = _iceLeftTime = 0;
    const cfgs::Wave* wave = FightLink::Wave();
    if (!wave || wave->MonsterList.empty()) return;
    const size_t n = wave->MonsterList.size();
    // The kinds are used in turn: a MinNum of 5 with three kinds starts entries 0, 1, 2, 0, 1.
    for (int i = 0; i < wave->MinNum; ++i) StartCreate(wave->MonsterList[static_cast<size_t>(i) % n], GetRandomSpawnPos());
}

void MonsterMgr::Clear() { DropAll(); }

void MonsterMgr::DropAll() {
    // Creations still waiting for their prefab hold the old epoch, so Place turns them away when
    // they resume and they cannot slip into the next fight.
    ++_epoch;
    for (const std::shared_ptr<MonsterSpawner>& spawner : _eventList) {
        // Callbacks are looked up by the spawner's address, so they are taken off while the list
        // still keeps the spawner alive.
        LmTimerExt::UnscheduleAllCallbacks(spawner.get());
        spawner->Stop();
    }
    _eventList.clear();
    // The boss fight music must not start after the fight is over.
    LmTimerExt::UnscheduleAllCallbacks(this);
    for (const MonsterGrid::Entry& entry : _grid.All()) {
        // Cleared before Destroy, because a registered controller takes itself out of the grid
        // when destroyed, and that would change the list this loop is walking.
        entry.Ctrl->_registered = false;
        entry.Ctrl->GetNode()->Destroy();
    }
    _grid.Clear();
    _boxList.clear();
}

// ---------------------------------------------------------------- creation and registration

MonsterMgr::~MonsterMgr() {
    // The world outlives a manager only in tests: its monsters must not call back.
    for (const MonsterGrid::Entry& entry : _grid.All()) entry.Ctrl->_registered = false;
}

void MonsterMgr::Register(MonsterCtrl* ctrl, Vec3 pos) {
    // The cell comes from the given position, and the same value goes into the grid and the
    // controller; later moves and removals look the entry up by that stored cell.
    const MonsterCell cell = MonsterCell::Of(pos);
    _grid.Add(ctrl, cell);
    ctrl->Cell = cell;
    ctrl->_registered = true;
}

void MonsterMgr::Forget(MonsterCtrl* ctrl) {
    // Unlike RemoveMonster, this only undoes the bookkeeping: nothing is returned, no kill is
    // counted and the music stays as it is.
    _grid.Remove(ctrl, ctrl->Cell);
    ctrl->_registered = false;
    std::erase_if(_boxList, [ctrl](const Ref<BoxCtrl>& b) { return b.Get() == ctrl; });
    if (ctrl->BossData) --_bossCount;
}

void MonsterMgr::StartCreate(cfgs::MonsterKey key, Vec3 pos, std::optional<cfgs::BossData> bossData) {
    engine::Spawn(Discard(CreateMonster(key, pos, std::move(bossData))));
}

// A pooled monster, box or projectile joins the fight it was asked for, or goes back.
template <class Ctrl>
static Ctrl* Place(Ref<Node> node, const std::string& path, Vec3 pos, int epoch) {
    return PlacePooled<Ctrl>(node, path, pos, MonsterMgr::Instance().Epoch() == epoch, "Monster", "monster controller");
}

engine::Task<Ref<MonsterCtrl>> MonsterMgr::CreateMonster(cfgs::MonsterKey key, Vec3 pos,
                                                         std::optional<cfgs::BossData> bossData) {
    // A position within 0.00001 of the world origin stands for no position, so a random one is
    // drawn. A caller therefore cannot place a monster exactly at the origin.
    if (pos.SqrMagnitude() < 1e-10f) pos = GetRandomSpawnPos();
    // Read before the wait below, so that Place can tell whether the fight changed while the
    // prefab was loading.
    const int epoch = Instance()._epoch;
    const std::string path = MonsterCtrl::PrefabPath(key);
    Ref<Node> node = co_await LmPoolMgr::Get(path, 0);
    if (!node) co_return Ref<MonsterCtrl>();  // the loader said why
    MonsterCtrl* ctrl = Place<MonsterCtrl>(node, path, pos, epoch);
    if (!ctrl) co_return Ref<MonsterCtrl>();
    if (!ctrl->Init(key, bossData)) {
        engine::Log::Warning("No monster row (" + std::to_string(key.Id) + ", " + std::to_string(key.SubId) + ")");
        // Nothing has been registered or counted yet, so handing the node back is all the undoing
        // that is needed.
        LmPoolMgr::Instance().Return(path, node);
        co_return Ref<MonsterCtrl>();
    }
    MonsterMgr& mgr = Instance();
    // A monster that arrives during a freeze of all monsters joins it; IceStep thaws it with the
    // rest because it is registered by then.
    if (mgr._iceLeftTime > 0) ctrl->Ice(true, 1, 0);
    mgr.Register(ctrl, pos);
    // Counted only once the boss has really joined, so a failed load cannot leave _bossCount too
    // high and hold back the music change after the last boss.
    if (bossData) ++mgr._bossCount;
    co_return Ref<MonsterCtrl>(ctrl);
}

engine::Task<Ref<MonsterCtrl>> MonsterMgr::CreateMonsterBullet(cfgs::MonsterKey key, Vec3 pos) {
    const int epoch = Instance()._epoch;
    const std::string path = MonsterCtrl::PrefabPath(key);
    Ref<Node> node = co_await LmPoolMgr::Get(path, 0);
    if (!node) co_return Ref<MonsterCtrl>();
    MonsterCtrl* ctrl = Place<MonsterCtrl>(node, path, pos, epoch);
    if (!ctrl) co_return Ref<MonsterCtrl>();
    if (!ctrl->Init(key, std::nullopt)) {
        engine::Log::Warning("No monster row (" + std::to_string(key.Id) + ", " + std::to_string(key.SubId) + ")");
        LmPoolMgr::Instance().Return(path, node);
        co_return Ref<MonsterCtrl>();
    }
    // The aim is taken once, after the prefab has loaded, from the firing position to where the
    // tank is at that moment. The direction is not updated afterwards.
    ctrl->SetMoveType(cfgs::EMonsterMoveType::Line, MonsterMoveArgs::Line((FightLink::TankPos() - pos).Normalized()));
    ctrl->DisableResetPos = true;
    ctrl->LifeTime = 10;
    Instance().Register(ctrl, pos);
    co_return Ref<MonsterCtrl>(ctrl);
}

// ---------------------------------------------------------------- removal and music

void MonsterMgr::RemoveMonster(MonsterCtrl* monster) {
    if (!monster) return;
    // A monster no longer listed is still returned and counted; the registry count only
    // ever follows what is really listed.
    _grid.Remove(monster, monster->Cell);
    monster->_registered = false;
    // The monster is still read after this call, so Return has to leave the object alive with its
    // BossData in place.
    monster->Return();
    if (monster->BossData) {
        // Lowered before the music is chosen, because PlayBossEndMusic takes a count of 0 to mean
        // that this was the last boss.
        --_bossCount;
        PlayBossEndMusic(*monster);
    }
    ++_killCount;
    LmEventMgr::Instance().Emit("UpdateKill");
}

void MonsterMgr::PlayBossEndMusic(const MonsterCtrl& boss) {
    const bool lastBoss = _bossCount <= 0;
    // While a wanted boss is set, only its own removal changes the music: to the first fight track
    // if other bosses remain, otherwise to the map's. Without one, the music changes when the last
    // boss goes.
    if (_wantedBoss) {
        const cfgs::Monster* cfg = boss.Data ? boss.Data->Cfg : nullptr;
        if (!cfg || _wantedBoss->Id != cfg->Id || _wantedBoss->SubId != cfg->SubId) return;
        _wantedBoss.reset();
        if (!lastBoss) {
            FightLink::PlayBgm("Assets/Audios/bgm_fight1.ogg", true);
            return;
        }
    } else if (!lastBoss) {
        return;
    }
    // The boss fight music still waiting for its meeting music to end would come back.
    LmTimerExt::Unschedule(this, LmBind(this, &MonsterMgr::PlayBossFightMusic));
    FightLink::PlayBgm(MapMusic(), true);
}

void MonsterMgr::RemoveBox(BoxCtrl* boxCtrl) {
    if (!boxCtrl) return;
    std::erase_if(_boxList, [boxCtrl](const Ref<BoxCtrl>& b) { return b.Get() == boxCtrl; });
    _grid.Remove(boxCtrl, boxCtrl->Cell);
    boxCtrl->_registered = false;
    boxCtrl->Return();
}

void MonsterMgr::RemoveEvent(MonsterSpawner* mapEvent) {
    // Must come before the erase, which may release the last owner and leave mapEvent pointing at
    // a destroyed spawner.
    LmTimerExt::UnscheduleAllCallbacks(mapEvent);
    std::erase_if(_eventList, [mapEvent](const std::shared_ptr<MonsterSpawner>& s) { return s.get() == mapEvent; });
}

// ---------------------------------------------------------------- relocation and cells

void MonsterMgr::ResetPos(MonsterCtrl* monsterCtrl) {
    const Vec3 tank = FightLink::TankPos();
    const Vec3 pos = monsterCtrl->Position();
    // The direction runs from the monster to the tank and is then applied from the tank, so the
    // monster lands on the opposite side. With the tank at x 0, a monster at x -9 and r 5, it
    // reappears at x 5.
    const Vec3 d = (tank - pos).Normalized();
    const float r = engine::Random::Range(SpawnMinDistance, SpawnMaxDistance);
    Vec3 next = tank + d * r;
    // On a horizontal map a z outside the strip is replaced by the monster's old z; x keeps its
    // new value.
    if (FightLink::IsHorizontal() && (next.z < -StripHalfHeight || next.z > StripHalfHeight)) next.z = pos.z;
    monsterCtrl->GetNode()->SetPosition(next);
    UpdateMonsterCell(monsterCtrl);
}

void MonsterMgr::UpdateMonsterCell(MonsterCtrl* monsterCtrl) {
    const MonsterCell cell = MonsterCell::Of(monsterCtrl->Position());
    if (cell == monsterCtrl->Cell) return;
    // The grid needs the old cell to find the entry, so the controller's Cell is overwritten only
    // after the move has succeeded.
    if (!_grid.Move(monsterCtrl, monsterCtrl->Cell, cell)) {
        engine::Log::Error("MonsterMgr: a monster moved that is not registered under its cell");
        return;
    }
    monsterCtrl->Cell = cell;
}

// ---------------------------------------------------------------- queries

bool MonsterMgr::IsLive(const MonsterCtrl* ctrl) {
    return !ctrl->IsDestroying() && ctrl->Data && ctrl->Data->CurHp > 0;
}

// Calls f for entries at most radius cells away, counting diagonals as one step; a radius of 1
// covers 9 cells. Both modes walk live lists, so f must not add, remove or re-file entries.
template <class F>
void MonsterMgr::ForEachAround(MonsterCell centre, int radius, F&& f) const {
    if (_search == MonsterSearch::Scan) {
        for (const MonsterGrid::Entry& e : _grid.All())
            if (e.Cell.RingDistance(centre) <= radius) f(e);
        return;
    }
    for (int i = -radius; i <= radius; ++i)
        for (int j = -radius; j <= radius; ++j) _grid.ForEachInCell({centre.X + j, centre.Z + i}, f);
}

// Visits the cells exactly k steps from the centre, without repeats. For k 2, the first and last
// rows give 5 cells each and the three inner rows give 2 each, 16 in all.
template <class F>
void MonsterMgr::ForEachRingCell(MonsterCell centre, int k, F&& f) {
    for (int i = -k; i <= k; ++i) {
        // Inner rows of the ring hold only its two end cells.
        const int step = (i == -k || i == k || k == 0) ? 1 : 2 * k;
        for (int j = -k; j <= k; j += step) f(MonsterCell{centre.X + j, centre.Z + i});
    }
}

template <class F>
void MonsterMgr::ForEachOnRing(MonsterCell centre, int k, F&& f) const {
    if (_search == MonsterSearch::Scan) {
        for (const MonsterGrid::Entry& e : _grid.All())
            if (e.Cell.RingDistance(centre) == k) f(e);
        return;
    }
    ForEachRingCell(centre, k, [this, &f](MonsterCell cell) { _grid.ForEachInCell(cell, f); });
}

MonsterMgr::MonsterList MonsterMgr::GetNearbyMonsters(Vec3 pos) const {
    MonsterList out;
    if (MonsterCount() <= 0) return out;
    // No life check is made here, so the result can hold boxes, projectiles and dying monsters; a
    // caller that needs live ones has to test them.
    ForEachAround(MonsterCell::Of(pos), 1, [&out](const MonsterGrid::Entry& e) {
        out.emplace_back(e.Ctrl);
    });
    return out;
}

// The argument num decides how far to search and does not cap the result. With num 3, two live
// monsters in the 3 x 3 block, none on ring 2 and four on ring 3, the search stops after ring 3
// and returns six, nearest first.
MonsterMgr::MonsterList MonsterMgr::GetNearestMonsters(Vec3 pos, int num) const {
    MonsterList out;
    if (MonsterCount() <= 0) return out;
    // The scratch list is reused to save allocations, so this search must not be started again
    // from within itself.
    std::vector<std::pair<float, MonsterCtrl*>>& found = _nearestScratch;
    found.clear();
    auto take = [&found, pos](const MonsterGrid::Entry& e) {
        MonsterCtrl* ctrl = e.Ctrl;
        if (!IsLive(ctrl)) return false;
        found.emplace_back((ctrl->Position() - pos).SqrMagnitude(), ctrl);
        return true;
    };
    const MonsterCell centre = MonsterCell::Of(pos);
    if (_search == MonsterSearch::Scan) {
        auto keep = [&found](const std::pair<float, MonsterCtrl*>& f) { found.push_back(f); };
        NearestByScan(centre, pos, num, keep);
    } else {
        ForEachAround(centre, 1, take);
        for (int k = 2; k <= NearestMaxRing && static_cast<int>(found.size()) < num; ++k) {
            bool any = false;
            // take stands before the "or" on purpose: the other way round, the first hit would
            // short-circuit the rest and leave their monsters out.
            ForEachOnRing(centre, k, [&](const MonsterGrid::Entry& e) { any = take(e) || any; });
            if (any) break;
        }
    }
    // Squared distances sort in the same order as real ones, so no square root is needed.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(found.size());
    for (const auto& [distance, ctrl] : found) out.emplace_back(ctrl);
    return out;
}

// The same answer as the ring search, found as a search without the grid must: the
// distance to every live monster, then the 3 x 3 block, and when it holds fewer than
// num, the nearest ring (2 to 5) holding any.
template <class Take>
void MonsterMgr::NearestByScan(MonsterCell centre, Vec3 pos, int num, Take& take) const {
    auto& rings = _ringScratch;
    for (auto& ring : rings) ring.clear();
    for (const MonsterGrid::Entry& e : _grid.All()) {
        MonsterCtrl* ctrl = e.Ctrl;
        if (!IsLive(ctrl)) continue;
        const float d2 = (ctrl->Position() - pos).SqrMagnitude();
        const int k = e.Cell.RingDistance(centre);
        // Rings 0 and 1 together are the 3 x 3 block and share list 1, which keeps the same
        // grouping as the grid search.
        if (k <= NearestMaxRing) rings[k <= 1 ? 1 : k].emplace_back(d2, ctrl);
    }
    for (const auto& found : rings[1]) take(found);
    if (static_cast<int>(rings[1].size()) >= num) return;
    for (int k = 2; k <= NearestMaxRing; ++k) {
        if (rings[k].empty()) continue;
        for (const auto& found : rings[k]) take(found);
        return;
    }
}

MonsterMgr::MonsterList MonsterMgr::GetInViewMonsters(Vec3 pos) const {
    MonsterList out;
    if (MonsterCount() <= 0) return out;
    const engine::Camera& cam = FightLink::MainCam();
    // Two limits apply: the camera's view and a block of 11 x 11 cells around pos. A visible
    // monster outside that block is left out.
    const MonsterCell centre = MonsterCell::Of(pos);
    auto visit = [&out, &cam](const MonsterGrid::Entry& e) {
        MonsterCtrl* ctrl = e.Ctrl;
        if (IsLive(ctrl) && !LmViewUtils::IsOutOfWorld(cam, ctrl->Position(), 0, 0)) out.emplace_back(ctrl);
    };
    if (_search == MonsterSearch::Scan) {
        // Without the grid every monster is tested against the view, then the block.
        for (const MonsterGrid::Entry& e : _grid.All()) {
            MonsterCtrl* ctrl = e.Ctrl;
            if (!IsLive(ctrl) || LmViewUtils::IsOutOfWorld(cam, ctrl->Position(), 0, 0)) continue;
            if (e.Cell.RingDistance(centre) <= ViewRadius) out.emplace_back(ctrl);
        }
        return out;
    }
    ForEachAround(centre, ViewRadius, visit);
    return out;
}

MonsterMgr::MonsterList MonsterMgr::GetRandomMonsters(int num) const {
    MonsterList out;
    if (MonsterCount() <= 0) return out;
    MonsterList candidates = GetInViewMonsters(FightLink::TankPos());
    // A picked monster stays among the candidates, so it can be drawn again: one live candidate
    // and num 3 give the same monster three times.
    while (static_cast<int>(out.size()) < num && !candidates.empty()) {
        const int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
        // Removing a pick that is no longer live lets the loop end when no live candidate remains.
        if (IsLive(candidates[static_cast<size_t>(i)].Get()))
            out.push_back(candidates[static_cast<size_t>(i)]);
        else
            candidates.erase(candidates.begin() + i);
    }
    return out;
}

// ---------------------------------------------------------------- kill-all and freeze

void MonsterMgr::KillAll(bool isAutoDie) {
    // Works on a separate list of references, because Kill may remove monsters and so change the
    // grid. Each reference is tested in case an earlier kill destroyed its target.
    for (const Ref<MonsterCtrl>& monster : GetInViewMonsters(FightLink::TankPos()))
        if (MonsterCtrl* ctrl = monster.Get()) ctrl->Kill(isAutoDie);
}

void MonsterMgr::IceAll() {
    for (const MonsterGrid::Entry& e : _grid.All())
        e.Ctrl->Ice(true, 1, 0);
    // Set rather than added to, so a second freeze restarts the full duration instead of extending
    // it.
    _iceLeftTime = IceAllDuration;
}

// ---------------------------------------------------------------- the fight frame

void MonsterMgr::Tick(float dt) {
    // Separation comes last, so it also sees monsters whose creation completed during this tick's
    // spawn step. It needs a tank because its rings are centred on it.
    SpawnStep(dt);
    BoxStep(dt);
    IceStep(dt);
    if (FightLink::Tank()) Separate();
}

void MonsterMgr::SpawnStep(float dt) {
    const cfgs::Wave* wave = FightLink::Wave();
    if (!wave) return;
    // Noise raises the minimum crowd and shortens the interval alike. At noise 50, g is 1.5: a
    // MinNum of 10 keeps spawning below 15 monsters, and an interval of 3 s becomes 2 s.
    const float g = 1 + FightLink::TankAttr(cfgs::EAttrKey::Noise) / 100;
    const int count = MonsterCount();
    // Tested once per batch, so a batch of several kinds can pass the ceiling.
    if (count >= _ceiling) return;
    // Below the minimum a batch starts on every tick, and the early return leaves the interval
    // timer standing.
    if (g * static_cast<float>(wave->MinNum) > static_cast<float>(count)) {
        SpawnOneOfEach(*wave);
        return;
    }
    _curInterval += dt;
    if (_curInterval >= wave->Interval / g) {
        // Starts again from zero and drops the excess, unlike the box timer, which carries it
        // over.
        _curInterval = 0;
        SpawnOneOfEach(*wave);
    }
}

void MonsterMgr::SpawnOneOfEach(const cfgs::Wave& wave) {
    // Copied first: a creation that completes at once must not see the list change.
    const std::vector<cfgs::MonsterKey> keys = wave.MonsterList;
    for (const cfgs::MonsterKey& key : keys) StartCreate(key, GetRandomSpawnPos());
}

void MonsterMgr::BoxStep(float dt) {
    const cfgs::Level* level = FightLink::Level();
    // A level without a positive interval has no boxes (no attempt every frame).
    if (!level || level->BoxInterval <= 0) return;
    _curBoxInterval += dt;
    if (_curBoxInterval < level->BoxInterval) return;
    // Carries the excess over, and makes at most one attempt per tick even after a long frame.
    _curBoxInterval -= level->BoxInterval;
    engine::Spawn(CreateBox());
}

void MonsterMgr::IceStep(float dt) {
    if (_iceLeftTime <= 0) return;
    _iceLeftTime -= dt;
    if (_iceLeftTime > 0) return;
    for (const MonsterGrid::Entry& e : _grid.All())
        e.Ctrl->UnIce(true);
    // The last step usually ends below zero; this brings the value that Dump reports back to 0.
    _iceLeftTime = 0;
}

void MonsterMgr::Separate() {
    const MonsterCell tankCell = MonsterCell::Of(FightLink::TankPos());
    std::vector<MonsterCtrl*>& moved = _movedScratch;
    moved.clear();
    if (_search == MonsterSearch::Scan) {
        ForEachOnRing(tankCell, _f, [this, &moved](const MonsterGrid::Entry& e) {
            if (CrowdSnapshot::Separable(e.Ctrl)) SeparateByScan(e.Ctrl, moved);
        });
    } else {
        // The snapshot is started afresh on every call, before any cell is read, since monsters
        // have moved since the last one.
        _crowd.Begin(_grid);
        ForEachRingCell(tankCell, _f, [this, &moved](MonsterCell cell) {
            const CrowdSnapshot::Span span = _crowd.Cell(cell);
            // Members are addressed by index because SeparateFrom reads more cells, which may grow
            // the member list; the indices of this span stay good, a reference might not.
            for (uint32_t a = span.Begin; a < span.End; ++a) SeparateFrom(a, moved);
        });
    }
    // Re-filed only now: the walk above reads the lists, so none may change under it.
    for (MonsterCtrl* m : moved) UpdateMonsterCell(m);
    _f = (_f + 1) % SeparationRings;
}

// The push of a touching pair along n (from B to A): the one in knockback pushes the
// other aside alone, otherwise each gives way half.
static void Push(MonsterCtrl* a, MonsterCtrl* b, bool aKnocked, bool bKnocked, Vec3 n, float overlap,
                 std::vector<MonsterCtrl*>& moved) {
    Node* nodeA = a->GetNode();
    Node* nodeB = b->GetNode();
    const Vec3 pa = nodeA->Position(), pb = nodeB->Position();
    // If both or neither are in knockback, the last branch splits the push: an overlap of 0.1
    // moves each by 0.05.
    if (aKnocked && !bKnocked) {
        nodeB->SetPosition(pb - n * overlap);
        moved.push_back(b);
    } else if (!aKnocked && bKnocked) {
        nodeA->SetPosition(pa + n * overlap);
        moved.push_back(a);
    } else {
        nodeA->SetPosition(pa + n * (0.5f * overlap));
        nodeB->SetPosition(pb - n * (0.5f * overlap));
        moved.push_back(a);
        moved.push_back(b);
    }
}

// How far B reaches into A on the plane (0 or less: apart), with the push direction.
static float Overlap(float dx, float dz, float rA, float rB, Vec3& n) {
    const float r = std::sqrt(dx * dx + dz * dz);
    // Centres closer than 0.00001 get a zero direction, which avoids dividing by almost nothing;
    // Push then leaves both where they are.
    n = r <= 1e-5f ? Vec3{} : Vec3{dx / r, 0, dz / r};
    // For radii of 0.2 each and centres 0.3 apart the result is 0.1.
    return rA + rB - r;
}

void MonsterMgr::SeparateFrom(uint32_t a, std::vector<MonsterCtrl*>& moved) {
    CrowdSnapshot& crowd = _crowd;
    // The block is fixed from A's position on entry and does not follow A when a push carries it
    // into another cell.
    const MonsterCell around = MonsterCell::Of({crowd.At(a).X, 0, crowd.At(a).Z});
    Vec3 n;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            // Read before A: reading a cell may grow the member list.
            const CrowdSnapshot::Span span = crowd.Cell({around.X + j, around.Z + i});
            for (uint32_t b = span.Begin; b < span.End; ++b) {
                // These references are taken anew for each pair, after the cell has been read, so
                // growth of the list cannot leave them dangling.
                const CrowdSnapshot::Member& ma = crowd.At(a);
                const CrowdSnapshot::Member& mb = crowd.At(b);
                const float overlap = Overlap(ma.X - mb.X, ma.Z - mb.Z, ma.Radius, mb.Radius, n);
                // Written as a negated test so that an overlap that is not a number is skipped
                // too. A always meets itself in its own cell, hence the identity check.
                if (b == a || !(overlap > 0)) continue;
                Push(ma.Ctrl, mb.Ctrl, ma.Knocked, mb.Knocked, n, overlap, moved);
                // Both copies are brought up to date after a push, so the next neighbour is
                // measured against the new positions.
                crowd.Refresh(a);
                crowd.Refresh(b);
            }
        }
}

// Without the grid A is measured against every monster; of those it overlaps, only the
// ones the 3 x 3 block would have found count, so both searches agree.
void MonsterMgr::SeparateByScan(MonsterCtrl* a, std::vector<MonsterCtrl*>& moved) {
    const MonsterCell around = MonsterCell::Of(a->Position());
    Vec3 n;
    for (const MonsterGrid::Entry& e : _grid.All()) {
        MonsterCtrl* b = e.Ctrl;
        if (b == a || !CrowdSnapshot::Separable(b)) continue;
        // Positions are read again for each pair, because an earlier push may have moved A.
        const Vec3 pa = a->Position(), pb = b->Position();
        const float overlap = Overlap(pa.x - pb.x, pa.z - pb.z, a->Radius(), b->Radius(), n);
        // The neighbour is judged by its filed cell, which stays the same until Separate re-files
        // the moved monsters.
        if (overlap > 0 && e.Cell.RingDistance(around) <= 1)
            Push(a, b, a->KnockbackTime > 0, b->KnockbackTime > 0, n, overlap, moved);
    }
}

// ---------------------------------------------------------------- wave start and boxes

void MonsterMgr::UpdateWave(const cfgs::Wave& waveCfg) {
    const cfgs::Wave wave = waveCfg;  // a creation that completes at once may not reach into the caller's row
    if (!wave.EventList.empty()) {
        const float luck = FightLink::TankLuck();
        for (const cfgs::MapEvent& e : wave.EventList) {
            if (!EventHappens(e.Chance, luck, engine::Random::Range(0, 100))) continue;
            auto spawner = std::make_shared<MonsterSpawner>(e);
            // Listed before it starts: its first group may complete and remove it at once.
            _eventList.push_back(spawner);
            spawner->Start();
        }
    }
    for (const cfgs::MonsterKey& key : wave.Elite) StartCreate(key, GetRandomSpawnPos());
    for (const cfgs::BossData& boss : wave.Boss) {
        StartCreate(boss.MonsterKey, GetRandomSpawnPos(), boss);
        // Once a wanted boss is set, later bosses still spawn but leave the music alone. It stays
        // set across waves until that boss is removed or Init runs.
        if (_wantedBoss) continue;
        PlayBossMusic(boss);
        if (boss.BossBgm == 2) _wantedBoss = boss.MonsterKey;
    }
}

void MonsterMgr::PlayBossMusic(const cfgs::BossData& boss) {
    FightLink::PlayBgm("Assets/Audios/bgm_meet" + std::to_string(boss.BossBgm) + ".ogg", true);
    // The delayed callback takes no argument, so the track number reaches it through this field.
    _bossBgm = boss.BossBgm;
    LmTimerExt::ScheduleOnce(this, LmBind(this, &MonsterMgr::PlayBossFightMusic),
                             boss.BossBgm == 2 ? BossMeetTime2 : BossMeetTime);
}

void MonsterMgr::PlayBossFightMusic() {
    FightLink::PlayBgm("Assets/Audios/bgm_fight" + std::to_string(_bossBgm) + ".ogg", true);
}

engine::Task<void> MonsterMgr::CreateBox() {
    MonsterMgr& mgr = Instance();
    const cfgs::Level* level = FightLink::Level();
    if (!level) co_return;
    // References whose box is gone are dropped first, since the box count drives both the chance
    // and the limit below.
    std::erase_if(mgr._boxList, [](const Ref<BoxCtrl>& b) { return !b; });
    const float chance = BoxChance(*level, mgr.BoxCount(), FightLink::TankLuck());
    // A chance of 30 passes on rolls 0 to 29 and fails from 30 up.
    if (chance <= static_cast<float>(engine::Random::Range(0, 100))) co_return;
    // At the limit no box is made. The oldest is moved to the other side of the tank and put at
    // the back of the list, so the boxes take turns. The empty check covers a limit of 0.
    if (mgr.BoxCount() >= level->BoxNumMax) {
        if (mgr._boxList.empty()) co_return;
        Ref<BoxCtrl> oldest = mgr._boxList.front();
        mgr._boxList.erase(mgr._boxList.begin());
        mgr.ResetPos(oldest.Get());
        mgr._boxList.push_back(oldest);
        co_return;
    }
    const Vec3 pos = GetRandomSpawnPosBox();
    const int epoch = mgr._epoch;
    Ref<Node> node = co_await LmPoolMgr::Get(BoxPrefab, 0);
    if (!node) co_return;
    BoxCtrl* box = Place<BoxCtrl>(node, BoxPrefab, pos, epoch);
    if (!box) co_return;
    box->Init();
    // The manager is fetched again after the wait instead of reusing the reference taken before
    // it.
    MonsterMgr& now = Instance();
    now._boxList.emplace_back(box);
    now.Register(box, pos);
}

void MonsterMgr::UpdateBox() {
    for (const Ref<BoxCtrl>& box : _boxList)
        if (box) box->UpdateTexture();
}

bool MonsterMgr::EventHappens(int chance, float luck, int roll) {
    // Luck divides here, so more luck makes events rarer: a chance of 60 at luck 2 becomes 30 and
    // happens on rolls 0 to 29.
    return static_cast<float>(chance) / luck > static_cast<float>(roll);
}

float MonsterMgr::BoxChance(const cfgs::Level& level, int boxCount, float luck) {
    // At the limit a success only moves a box, and the plain chance applies without luck or cap.
    // Below it, a chance of 40 at luck 1.5 gives 60, which a maximum of 50 cuts to 50.
    if (boxCount >= level.BoxNumMax) return level.BoxChance;
    const float chance = level.BoxChance * luck;
    return chance > static_cast<float>(level.BoxChanceMax) ? static_cast<float>(level.BoxChanceMax) : chance;
}

// ---------------------------------------------------------------- spawn positions

Vec3 MonsterMgr::GetRandomSpawnPos() {
    const Vec3 t = FightLink::TankPos();
    // On a horizontal map the monster appears left or right of the tank with equal odds, at a z
    // drawn from the whole strip regardless of the tank's. Elsewhere it appears on a circle around
    // the tank, at a whole degree.
    if (FightLink::IsHorizontal()) {
        const float r = engine::Random::Range(SpawnMinDistance, SpawnMaxDistance);
        const float x = engine::Random::Range(0, 100) < 50 ? t.x - r : t.x + r;
        return {x, 0, engine::Random::Range(-StripHalfHeight, StripHalfHeight)};
    }
    const float a = static_cast<float>(engine::Random::Range(0, 360)) * engine::Deg2Rad;
    const float r = engine::Random::Range(SpawnMinDistance, SpawnMaxDistance);
    return {t.x + r * std::cos(a), 0, t.z + r * std::sin(a)};
}

Vec3 MonsterMgr::GetRandomSpawnPosBox() {
    if (!FightLink::IsHorizontal()) return GetRandomSpawnPos();
    const Vec3 t = FightLink::TankPos();
    const float r = engine::Random::Range(SpawnMinDistance, SpawnMaxDistance);
    const float x = engine::Random::Range(0, 100) < 50 ? t.x - r : t.x + r;
    // Boxes on the strip use one of two fixed lanes, while monsters may appear at any height.
    const float z = engine::Random::Range(0, 100) < 50 ? -BoxStripZ : BoxStripZ;
    return {x, 0, z};
}

// ---------------------------------------------------------------- dump

nlohmann::json MonsterMgr::Dump() const {
    nlohmann::json kinds = nlohmann::json::object();
    int live = 0;
    for (const MonsterGrid::Entry& e : _grid.All()) {
        const MonsterCtrl* ctrl = e.Ctrl;
        // Boxes have no row, so they appear neither in the live count nor among the kinds.
        if (!IsLive(ctrl) || !ctrl->Data->Cfg) continue;
        ++live;
        const cfgs::Monster& cfg = *ctrl->Data->Cfg;
        const std::string key = std::to_string(cfg.Id) + "_" + std::to_string(cfg.SubId);
        // Counts per row under keys such as 1050_1, starting from 0 when the key is new.
        kinds[key] = kinds.value(key, 0) + 1;
    }
    nlohmann::json wanted = nullptr;
    if (_wantedBoss) wanted = {_wantedBoss->Id, _wantedBoss->SubId};
    return {{"count", MonsterCount()}, {"live", live},          {"kinds", kinds},
            {"bosses", _bossCount},    {"kills", _killCount},   {"boxes", BoxCount()},
            {"events", EventCount()},  {"iceLeftTime", _iceLeftTime}, {"wantedBoss", wanted}};
}

void MonsterMgr::RegisterDump() {
    // The manager is looked up when the dump is taken, so the callback holds no pointer that could
    // go stale.
    engine::DumpRegistry::Register("MonsterMgr", [] { return Instance().Dump(); });
}
