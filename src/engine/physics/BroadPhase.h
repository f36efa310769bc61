#pragma once
// Finds every touching pair among a step's trigger shapes.
//
// Two paths give the same set of pairs: the grid and all-pairs, the plain reference
// that tests and benchmarks compare the grid against. A pair is reported when its
// layers touch (ContactFilter), its owners differ (two colliders of one node never
// touch) and the shapes overlap (PlaneShape::Touching).
//
// The grid path enters items into one UniformGrid grouped by layer, so each bucket holds
// one run of entries per layer. Per bucket it pairs runs whose layers touch, never
// looking inside a pair of runs that do not (400 monsters on one spot cost nothing among
// themselves). A pair that shares several buckets is reported only in the bucket of the
// cell holding the lower corner of the two bounds' overlap, so exactly once.
#include <cstdint>
#include <vector>

#include "engine/physics/ContactFilter.h"
#include "engine/physics/PlaneShape.h"
#include "engine/physics/UniformGrid.h"

namespace engine {

enum class BroadPhaseKind { Grid, AllPairs };

struct BroadPhaseItem {
    PlaneShape Shape;
    uint32_t Owner = 0;  // items with equal owners never pair
    uint8_t Layer = 0;   // ContactFilter layer
};

struct ItemPair {
    uint32_t A, B;  // item indices, A < B
    bool operator==(const ItemPair&) const = default;
};

class BroadPhase {
public:
    BroadPhaseKind Kind = BroadPhaseKind::Grid;
    // Side of a grid cell in world units; about twice a typical collider's diameter works best.
    float CellSize = 1.0f;

    // Replaces `out` with every touching pair, each once with A < B, in no fixed order.
    void FindPairs(const std::vector<BroadPhaseItem>& items, const ContactFilter& filter,
                   std::vector<ItemPair>& out);

    // Pairs that passed the layer, bounds and owner tests and reached the exact shape
    // test in the last call: the same for both paths.
    size_t LastCandidateCount() const { return _candidates; }

private:
    // What the pair loop reads per item, packed into half a cache line.
    struct Hot {
        PlaneBounds Bounds;
        int32_t X0, Z0;  // first cell of the item's range
        uint32_t Owner;
        uint32_t Pad;
    };
    struct Run {
        const uint32_t* Begin;
        const uint32_t* End;
        uint8_t Layer;
    };
    void AllPairs(const std::vector<BroadPhaseItem>& items, const ContactFilter& filter, std::vector<ItemPair>& out);
    void GridPairs(const std::vector<BroadPhaseItem>& items, const ContactFilter& filter, std::vector<ItemPair>& out);
    void PairsInBucket(const std::vector<BroadPhaseItem>& items, const ContactFilter& filter, uint32_t bucket,
                       std::vector<ItemPair>& out);

    UniformGrid _grid;
    // Per item, copied from the items for tight loops.
    std::vector<Hot> _hot;
    std::vector<CellRange> _ranges;
    std::vector<uint8_t> _layers;
    std::vector<uint32_t> _order;        // item indices grouped by layer
    std::vector<uint32_t> _layerStart;   // counting sort of _order
    std::vector<Run> _runs;              // of the bucket being paired
    static constexpr size_t kBufferSize = 256;
    ItemPair _buffer[kBufferSize + 1];   // candidates awaiting the exact test
    size_t _candidates = 0;
};

}  // namespace engine
