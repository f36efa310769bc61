#pragma once
// The fight's scene root: every fight object is placed under its node, so destroying it
// ends the fight scene. It keeps an endless ground of nine square tiles, 3 x 3 around the
// tank, moving the row or column the tank leaves behind to the side it drives towards;
// switches the ground to another map behind the mask; and places the level's map items,
// functional items and map tanks.
//
// States: building (mask opaque, recycling suspended, map switches ignored) -> ready
// (mask clear) <-> switching (mask fading in, opaque, fading out: recycling suspended;
// further switches need all nine tiles). Tile n of map m is the template
// "Assets/Prefabs/Fight/Maps/<m>/<n>.prefab", created at MapInitPosList[n] lying flat
// (rotated 90 degrees about X); a tile keeps its number for the whole fight.
//
// Invariant while ready: the nine tiles sit at the grid indices (L + i, M + j) for
// i, j in {-1, 0, 1} around the tank's tile (L, M) = LastTankIdx(), each tile at its index
// times the tile size.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class SpriteRenderer;
template <class T>
class ClassBuilder;
}  // namespace engine

class FightRoot : public engine::Component {
public:
    struct GridIdx {
        int X = 0;  // column along X
        int Z = 0;  // row along Z
        auto operator<=>(const GridIdx&) const = default;
    };

    static constexpr engine::Vec2 MapSize{5.12f, 5.12f};
    static constexpr int TileCount = 9;
    static const std::array<engine::Vec3, TileCount> MapInitPosList;
    static constexpr const char* MapItemPrefab = "Assets/Prefabs/Fight/MapItem.prefab";
    static constexpr const char* FuncItemPrefab = "Assets/Prefabs/Fight/FuncItem.prefab";
    static constexpr const char* MapTankPrefab = "Assets/Prefabs/Fight/MapTank.prefab";
    static constexpr int32_t MapTankUnlockFunc = 6003;

    // ---- template parts
    engine::Ref<engine::SpriteRenderer> MapMask;

    // Grid index of a world position; tile (0, 0) spans -2.56 to 2.56 on both axes, and a
    // position on a border belongs to the tile on its positive side.
    static GridIdx _getGridIdx(engine::Vec3 pos);
    static std::string TilePrefab(int32_t mapId, const std::string& tileName);

    // Recycles tiles after a tank move (nothing while the mask shows).
    void UpdateMap(engine::Vec3 tankPos);
    // Switches the ground to map mapId behind the mask (ignored while building).
    void UpdateMap(int32_t mapId);

    // Started without waiting by the fight's entry.
    void InitMapItems();
    void InitFuncItems();
    void InitMapTank();

    // ---- state, for the fight and for tests
    bool IsReady() const;
    // The map the ground shows (or is being switched to).
    int32_t MapId() const { return _mapId; }
    bool IsSwitching() const { return _switching; }
    float MaskAlpha() const;
    GridIdx LastTankIdx() const { return _lastTankIdx; }
    int TileCountNow() const { return static_cast<int>(_gridDict.size()); }
    // The tile node at a grid index, or nullptr.
    engine::Node* TileAt(GridIdx idx) const;
    const std::map<GridIdx, engine::Ref<engine::Node>>& Tiles() const { return _gridDict; }
    // Map-item, functional-item and map-tank nodes placed so far, in placement order.
    const std::vector<engine::Ref<engine::Node>>& PlacedItems() const { return _placed; }

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<FightRoot>& c);
    // Registers "Fight.FightRoot" for templates.
    static void Register();

private:
    static engine::Task<void> _initMapList(engine::Ref<FightRoot> self, int32_t mapId);
    static engine::Task<void> _updateMapList(engine::Ref<FightRoot> self, int32_t mapId);
    static engine::Task<void> _initMapItems(engine::Ref<FightRoot> self);
    static engine::Task<void> _initFuncItems(engine::Ref<FightRoot> self);
    static engine::Task<void> _initMapTank(engine::Ref<FightRoot> self);
    // Instantiates a placed-object template under the root at pos; nullptr on failure.
    static engine::Task<engine::Ref<engine::Node>> _place(engine::Ref<FightRoot> self, std::string prefab,
                                                         engine::Vec3 pos);
    // Hands a placed object its row's id (nothing when the node did not come).
    static void _initPlaced(const engine::Ref<engine::Node>& node, int32_t id);
    void _fadeMask(float alpha, std::function<void()> onDone);
    void _setMaskAlpha(float alpha);
    void _onSwitchDone();
    void _moveTile(GridIdx from, GridIdx to);

    std::map<GridIdx, engine::Ref<engine::Node>> _gridDict;
    GridIdx _lastTankIdx;
    std::vector<engine::Ref<engine::Node>> _placed;
    // Mask alpha while no mask renderer is configured (the template's choice).
    float _maskAlpha = 1;
    bool _switching = false;
    int32_t _mapId = 0;
    // A switch asked for while another one runs; started when that one ends (0: none).
    int32_t _pendingMap = 0;
};
