// FightRoot, in sections: tiles (building, recycling, switching maps); placed objects;
// the mask; registration.
#include "fight/FightRoot.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/Tween.h"
#include "fight/FightMgr.h"
#include "fight/pickups/MapItemCtrl.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmResUtils.h"
#include "meta/AchMgr.h"
#include "tables/LmCfgUtils.h"

using engine::Ref;
using engine::Vec3;

namespace {

constexpr float MaskFadeTime = 1;
constexpr const char* CloneSuffix = "(Clone)";

// Our sprites already lie on the ground plane, so tiles need no rotation to lie flat.
const engine::Quat TileRotation = engine::Quat::Identity();

// Removes every "(Clone)" from a node's name, so "4(Clone)" gives "4", a tile name that TilePrefab
// can turn into an address.
std::string WithoutClone(std::string name) {
    for (size_t at; (at = name.find(CloneSuffix)) != std::string::npos;) name.erase(at, std::char_traits<char>::length(CloneSuffix));
    return name;
}

}  // namespace

// Same order as the loops in _initMapList, whose counter n picks both the position here and the
// tile's prefab: n = 0 is cell (-1, -1), n = 4 the centre, n = 8 cell (1, 1).
const std::array<Vec3, FightRoot::TileCount> FightRoot::MapInitPosList = [] {
    std::array<Vec3, TileCount> list;
    int n = 0;
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) list[n++] = {x * MapSize.x, 0, z * MapSize.y};
    return list;
}();

FightRoot::GridIdx FightRoot::_getGridIdx(Vec3 pos) {
    // The half-tile shift centres cell 0 on the origin: x from -MapSize.x / 2 up to, but not
    // including, MapSize.x / 2 gives 0. floor keeps this true on the negative side, where a plain
    // cast would round towards zero and make cell 0 too wide.
    return {static_cast<int>(std::floor((pos.x + MapSize.x / 2) / MapSize.x)),
            static_cast<int>(std::floor((pos.z + MapSize.y / 2) / MapSize.y))};
}

std::string FightRoot::TilePrefab(int32_t mapId, const std::string& tileName) {
    return "Assets/Prefabs/Fight/Maps/" + std::to_string(mapId) + "/" + tileName + ".prefab";
}

engine::Node* FightRoot::TileAt(GridIdx idx) const {
    auto it = _gridDict.find(idx);
    return it == _gridDict.end() ? nullptr : it->second.Get();
}

// ---- tiles

void FightRoot::Start() {
    if (engine::SpriteRenderer* mask = MapMask.Get()) {
        engine::Node* node = mask->GetNode();
        node->SetPosition({0, node->Position().y, 0});
    }
    const cfgs::Wave* wave = FightMgr::Instance().WaveCfg;
    _mapId = wave ? wave->Map : 0;
    engine::Spawn(_initMapList(Ref<FightRoot>(this), _mapId));
}

void FightRoot::OnDestroy() { LmTimerExt::UnscheduleAllCallbacks(this); }

engine::Task<void> FightRoot::_initMapList(Ref<FightRoot> self, int32_t mapId) {
    if (!self) co_return;
    self->_gridDict.clear();
    int n = 0;
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z, ++n) {
            Ref<engine::Node> tile = co_await LmResUtils::Instantiate(TilePrefab(mapId, std::to_string(n)),
                                                                        MapInitPosList[n], TileRotation,
                                                                        self ? self->GetNode() : nullptr);
            // The root may have been destroyed during the wait; a tile that arrives after that has
            // no owner, so it is destroyed here.
            if (!self) {
                if (tile) tile->Destroy();
                co_return;
            }
            // A tile that fails to load leaves a hole; the loader has said why.
            if (tile) self->_gridDict[{x, z}] = tile;
        }
    }
    // The first ground shows at once: a fade here would leave the tank and the first
    // monsters bright over a dark field for a second. Map switches still fade.
    self->_setMaskAlpha(0);
}

void FightRoot::UpdateMap(Vec3 tankPos) {
    // While the mask shows, _updateMapList may be replacing tiles cell by cell, so the grid must
    // not shift. _lastTankIdx stays as it was, and the first call after the fade catches up on the
    // whole distance.
    if (MaskAlpha() > 0) return;
    GridIdx idx = _getGridIdx(tankPos);
    if (idx == _lastTankIdx) return;
    // One column or row at a time, so even a jump of several tiles keeps the 3 x 3 block.
    while (_lastTankIdx.X != idx.X) {
        int l = _lastTankIdx.X, m = _lastTankIdx.Z;
        int step = idx.X > l ? 1 : -1;
        // The column left behind jumps to the far side: going from column 0 to 1, the tiles of
        // column -1 move to column 2, and the block covers 0 to 2 around the tank. A jump to
        // column 3 repeats this three times.
        for (int row = m - 1; row <= m + 1; ++row) _moveTile({l - step, row}, {l + 2 * step, row});
        _lastTankIdx.X += step;
    }
    while (_lastTankIdx.Z != idx.Z) {
        // X is already up to date here, so the row moved spans the block's new columns. Reading
        // the old column would miss tiles the first loop has moved.
        int l = _lastTankIdx.X, m = _lastTankIdx.Z;
        int step = idx.Z > m ? 1 : -1;
        for (int col = l - 1; col <= l + 1; ++col) _moveTile({col, m - step}, {col, m + 2 * step});
        _lastTankIdx.Z += step;
    }
    if (engine::SpriteRenderer* mask = MapMask.Get()) {
        engine::Node* node = mask->GetNode();
        node->SetPosition({tankPos.x, node->Position().y, tankPos.z});
    }
}

void FightRoot::_moveTile(GridIdx from, GridIdx to) {
    auto it = _gridDict.find(from);
    if (it == _gridDict.end()) return;
    // Copied before the erase, which destroys the entry that the iterator points to.
    Ref<engine::Node> tile = it->second;
    _gridDict.erase(it);
    if (!tile) return;
    Vec3 p = tile->Position();
    // Shifted by whole tiles from where it stands: from column -1 to 2 adds three times MapSize.x.
    // Position and grid key change together, so they keep agreeing.
    p.x += static_cast<float>(to.X - from.X) * MapSize.x;
    p.z += static_cast<float>(to.Z - from.Z) * MapSize.y;
    tile->SetPosition(p);
    _gridDict[to] = tile;
}

void FightRoot::UpdateMap(int32_t mapId) {
    // Unless the count is the full nine tiles, the request is dropped, not queued.
    if (TileCountNow() < TileCount) return;
    if (_switching) {
        // Just the latest request is kept: asked for map 3 and then map 4 during a switch, the
        // root goes on to 4.
        _pendingMap = mapId;
        return;
    }
    _switching = true;
    _mapId = mapId;
    Ref<FightRoot> self(this);
    // The tiles are exchanged only once the mask is fully opaque, so the player does not see the
    // ground change piece by piece.
    _fadeMask(1, [self, mapId] {
        if (self) engine::Spawn(_updateMapList(self, mapId));
    });
}

engine::Task<void> FightRoot::_updateMapList(Ref<FightRoot> self, int32_t mapId) {
    if (!self) co_return;
    // The keys are copied first because the loop below waits for loads and writes to the grid
    // between them; an iterator into the map should not be held across those waits.
    std::vector<GridIdx> indices;
    for (const auto& [idx, tile] : self->_gridDict) indices.push_back(idx);
    for (GridIdx idx : indices) {
        Ref<engine::Node> old = self->_gridDict.count(idx) ? self->_gridDict[idx] : Ref<engine::Node>();
        if (!old) continue;
        // A tile keeps its name wherever _moveTile has carried it, so the new map's tile of the
        // same name takes over at the old one's current position.
        Ref<engine::Node> tile = co_await LmResUtils::Instantiate(TilePrefab(mapId, WithoutClone(old->Name())),
                                                                    old->Position(), TileRotation, self->GetNode());
        if (!self) {
            if (tile) tile->Destroy();
            co_return;
        }
        if (!tile) continue;  // the old tile stays rather than leaving a hole
        self->_gridDict[idx] = tile;
        if (old) old->Destroy();
    }
    // _switching stays set until this fade ends, so a request made while the ground reappears is
    // still queued.
    self->_fadeMask(0, [self] {
        if (self) self->_onSwitchDone();
    });
}

void FightRoot::_onSwitchDone() {
    // Cleared before the call below, which would otherwise just queue the map again. The pending
    // id is emptied as it is read, so it runs once; an id equal to the map now shown is dropped.
    _switching = false;
    if (int32_t pending = std::exchange(_pendingMap, 0); pending > 0 && pending != _mapId) UpdateMap(pending);
}

// ---- the mask

float FightRoot::MaskAlpha() const {
    // The renderer's own colour counts when there is a mask. Without one, _maskAlpha stands in, so
    // fades still run and the checks on the alpha still work.
    if (const engine::SpriteRenderer* mask = MapMask.Get()) return mask->GetColor().a;
    return _maskAlpha;
}

// The alpha alone is not enough: a switch sets _switching before its fade has raised the mask.
bool FightRoot::IsReady() const { return MaskAlpha() <= 0 && !_switching && TileCountNow() == TileCount; }

void FightRoot::_setMaskAlpha(float alpha) {
    _maskAlpha = alpha;
    if (engine::SpriteRenderer* mask = MapMask.Get()) {
        engine::Color c = mask->GetColor();
        c.a = alpha;
        mask->SetColor(c);
    }
}

void FightRoot::_fadeMask(float alpha, std::function<void()> onDone) {
    Ref<FightRoot> self(this);
    // Starts from the present alpha rather than a fixed end, so the mask does not jump when a fade
    // begins.
    engine::Tween tween = engine::Tween::Float(MaskAlpha(), alpha, MaskFadeTime, [self](float a) {
        if (self) self->_setMaskAlpha(a);
    });
    tween.SetEase(engine::Ease::Linear).SetLink(GetNode());
    if (onDone) tween.OnComplete(std::move(onDone));
}

// ---- placed objects

void FightRoot::InitMapItems() { engine::Spawn(_initMapItems(Ref<FightRoot>(this))); }
void FightRoot::InitFuncItems() { engine::Spawn(_initFuncItems(Ref<FightRoot>(this))); }
void FightRoot::InitMapTank() { engine::Spawn(_initMapTank(Ref<FightRoot>(this))); }

// Loads one object under the root and records it in _placed. The result is null both when the load
// fails and when the root has gone meanwhile, so callers test self again before going on.
engine::Task<Ref<engine::Node>> FightRoot::_place(Ref<FightRoot> self, std::string prefab, Vec3 pos) {
    if (!self) co_return Ref<engine::Node>();
    Ref<engine::Node> node = co_await LmResUtils::Instantiate(prefab, pos, engine::Quat::Identity(), self->GetNode());
    if (!self) {
        if (node) node->Destroy();
        co_return Ref<engine::Node>();
    }
    if (node) self->_placed.push_back(node);
    co_return node;
}

void FightRoot::_initPlaced(const Ref<engine::Node>& node, int32_t id) {
    if (!node) return;
    // Map items, function items and map tanks all get their row id through MapItemCtrl; a node
    // without one is left as loaded.
    if (MapItemCtrl* ctrl = node->GetComponent<MapItemCtrl>()) ctrl->Init(id);
}

engine::Task<void> FightRoot::_initMapItems(Ref<FightRoot> self) {
    const cfgs::Level* level = FightMgr::Instance().LevelCfg;
    if (!level) co_return;
    // The rows belong to the tables, which outlive the fight.
    for (const cfgs::MapItem& row : level->MapItems) {
        Vec3 pos{static_cast<float>(row.Pos.at(0)), 0, static_cast<float>(row.Pos.at(1))};
        Ref<engine::Node> item = co_await _place(self, MapItemPrefab, pos);
        if (!self) co_return;
        _initPlaced(item, row.Id);
        Vec3 dir = pos.Normalized();
        // The copies form a chain outwards from the origin; the first failed draw ends it.
        for (size_t i = 0; i < row.More.size(); ++i) {
            // More[i] is a chance in percent, and each copy depends on the one before: with {50,
            // 20}, the second copy needs a first draw below 50 and then another below 20.
            if (engine::Random::Range(0, 100) >= row.More[i]) break;
            float d = engine::Random::Range(12.0f, 24.0f);
            // Measured from the original item, not from the previous copy: the first lies 12 to 24
            // units further out, the second 24 to 48, since d is drawn anew and multiplied by i +
            // 1.
            Ref<engine::Node> copy = co_await _place(self, MapItemPrefab, pos + dir * (d * static_cast<float>(i + 1)));
            if (!self) co_return;
            _initPlaced(copy, row.Id);
        }
    }
}

engine::Task<void> FightRoot::_initFuncItems(Ref<FightRoot> self) {
    const cfgs::Level* level = FightMgr::Instance().LevelCfg;
    if (!level) co_return;
    for (const cfgs::MapFunc& row : level->FuncItems) {
        // Whatever the player has already unlocked is not placed again.
        if (AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Func, row.Id)) continue;
        Vec3 pos{static_cast<float>(row.Pos.at(0)), 0, static_cast<float>(row.Pos.at(1))};
        Ref<engine::Node> item = co_await _place(self, FuncItemPrefab, pos);
        if (!self) co_return;
        _initPlaced(item, row.Id);
    }
}

engine::Task<void> FightRoot::_initMapTank(Ref<FightRoot> self) {
    const cfgs::Level* level = FightMgr::Instance().LevelCfg;
    // Two gates: no tank is placed until the function MapTankUnlockFunc is unlocked, and after
    // that the loop still skips tanks the player already has. Both are read only while placing, so
    // a later unlock does not remove a tank already on the map.
    if (!level || !AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Func, MapTankUnlockFunc)) co_return;
    for (const cfgs::MapFunc& row : level->MapTank) {
        if (AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Tank, row.Id)) continue;
        Vec3 pos{static_cast<float>(row.Pos.at(0)), 0, static_cast<float>(row.Pos.at(1))};
        Ref<engine::Node> tank = co_await _place(self, MapTankPrefab, pos);
        if (!self) co_return;
        _initPlaced(tank, row.Id);
    }
}

// ---- registration

void FightRoot::Reflect(engine::ClassBuilder<FightRoot>& c) { c.Field("MapMask", &FightRoot::MapMask); }

void FightRoot::Register() { engine::ComponentRegistry::Register<FightRoot>("Fight.FightRoot"); }
