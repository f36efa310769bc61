#pragma once
// A dense uniform grid over the unbounded ground plane.
//
// World cell (cx, cz) of side CellSize lives in bucket (cx mod W, cz mod W) of a dense
// W × W array (W a power of two), so the plane has no edge and needs no re-centring:
// cells far apart may share a bucket, which only adds candidates that the bounds test
// rejects. Buckets are stored compactly (counting sort): one offset per bucket and one
// array of item indices, rebuilt from scratch each step without allocating once warm.
//
// Invariants after Build:
// - An item is entered once in every bucket its cell range covers; a range wider than
//   the grid covers every bucket of that axis exactly once.
// - Inside a bucket, entries keep the order in which Build received the items.
// - Occupied() lists every non-empty bucket once.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/PlaneShape.h"

namespace engine {

// The cells that a shape's bounds cover: Count* cells from (X0, Z0).
struct CellRange {
    int32_t X0 = 0, Z0 = 0;
    int32_t CountX = 1, CountZ = 1;
};

class UniformGrid {
public:
    // The cell of a coordinate for cells of side 1 / invCell. Monotonic, so bounds that
    // share a point share a cell. Clamped to a billion cells either way, far beyond any
    // game distance, so that the conversion is always defined (finite coordinates only).
    static int32_t CellOf(float v, float invCell) {
        float c = std::clamp(v * invCell, -1e9f, 1e9f);
        auto i = static_cast<int32_t>(c);  // toward zero; floor below
        return i - (c < static_cast<float>(i) ? 1 : 0);
    }
    static CellRange RangeOf(const PlaneBounds& b, float invCell) {
        int32_t x0 = CellOf(b.Min.x, invCell), x1 = CellOf(b.Max.x, invCell);
        int32_t z0 = CellOf(b.Min.y, invCell), z1 = CellOf(b.Max.y, invCell);
        return {x0, z0, static_cast<int32_t>(std::min<int64_t>(int64_t{x1} - x0 + 1, INT32_MAX)),
                static_cast<int32_t>(std::min<int64_t>(int64_t{z1} - z0 + 1, INT32_MAX))};
    }

    // side: buckets per axis, rounded up to a power of two. ranges: per item index.
    void Build(int side, const std::vector<uint32_t>& items, const std::vector<CellRange>& ranges);

    // Cells wrap modulo 2^32 first (a multiple of the side), so cx + 1 may overflow.
    uint32_t BucketOf(int64_t cx, int64_t cz) const {
        return (static_cast<uint32_t>(cz) & _mask) << _shift | (static_cast<uint32_t>(cx) & _mask);
    }
    const std::vector<uint32_t>& Occupied() const { return _occupied; }
    const uint32_t* BucketBegin(uint32_t bucket) const { return _entries.data() + _start[bucket]; }
    const uint32_t* BucketEnd(uint32_t bucket) const { return _entries.data() + _start[bucket + 1]; }
    size_t EntryCount() const { return _entryCount; }

private:
    template <class F>
    void ForEachBucket(const CellRange& r, F&& f) const {
        const int countX = std::min(r.CountX, _side), countZ = std::min(r.CountZ, _side);
        for (int j = 0; j < countZ; ++j)
            for (int i = 0; i < countX; ++i)
                f(BucketOf(int64_t{r.X0} + i, int64_t{r.Z0} + j));
    }

    int _side = 1;
    uint32_t _shift = 0;
    uint32_t _mask = 0;
    std::vector<uint32_t> _start;     // bucket b holds _entries[_start[b] .. _start[b + 1])
    std::vector<uint32_t> _entries;   // item indices, then spare room
    size_t _entryCount = 0;
    std::vector<uint32_t> _occupied;  // non-empty buckets
};

}  // namespace engine
