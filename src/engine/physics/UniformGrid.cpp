#include "engine/physics/UniformGrid.h"

namespace engine {

void UniformGrid::Build(int side, const std::vector<uint32_t>& items, const std::vector<CellRange>& ranges) {
    _side = 1;
    _shift = 0;
    while (_side < side) {
        _side <<= 1;
        ++_shift;
    }
    _mask = static_cast<uint32_t>(_side) - 1;
    const size_t buckets = static_cast<size_t>(_side) * _side;
    _start.assign(buckets + 1, 0);
    _occupied.resize(buckets + 1);  // one spare: written to, not counted, when full
    // Raw pointers: the stores below cannot then make the compiler reload the arrays.
    uint32_t* start = _start.data();
    uint32_t* occupiedList = _occupied.data();
    size_t occupied = 0;
    // The fast path's four corners are distinct buckets only on a grid of side 2 or more.
    const int32_t fastCount = std::min(_side, 2);

    // Pass 1 counts per bucket; the counts become inclusive prefix sums; pass 2 fills
    // each bucket from its end, walking the items backwards so that every bucket keeps
    // their order and start[b] ends at the bucket's first entry. Most items cover at
    // most 2 × 2 cells: that case runs without data-dependent branches.
    for (uint32_t item : items) {
        const CellRange& r = ranges[item];
        if (r.CountX <= fastCount && r.CountZ <= fastCount) {
            const uint32_t b[4] = {BucketOf(r.X0, r.Z0), BucketOf(r.X0 + 1, r.Z0), BucketOf(r.X0, r.Z0 + 1),
                                   BucketOf(r.X0 + 1, r.Z0 + 1)};
            const uint32_t use[4] = {1, r.CountX == 2, r.CountZ == 2, r.CountX == 2 && r.CountZ == 2};
            for (int k = 0; k < 4; ++k) {
                const uint32_t before = start[b[k]];
                start[b[k]] = before + use[k];
                occupiedList[occupied] = b[k];
                occupied += use[k] & (before == 0);
            }
            continue;
        }
        ForEachBucket(r, [&](uint32_t bucket) {
            if (start[bucket]++ == 0) occupiedList[occupied++] = bucket;
        });
    }
    _occupied.resize(occupied);
    uint32_t total = 0;
    for (size_t b = 0; b < buckets; ++b) {
        total += start[b];
        start[b] = total;
    }
    start[buckets] = total;
    // One spare slot past the last entry takes the writes of unused corners.
    if (_entries.size() < total + 1) _entries.resize(total + 1);
    _entryCount = total;
    uint32_t* entries = _entries.data();
    for (size_t k = items.size(); k-- > 0;) {
        const uint32_t item = items[k];
        const CellRange& r = ranges[item];
        if (r.CountX <= fastCount && r.CountZ <= fastCount) {
            const uint32_t b[4] = {BucketOf(r.X0, r.Z0), BucketOf(r.X0 + 1, r.Z0), BucketOf(r.X0, r.Z0 + 1),
                                   BucketOf(r.X0 + 1, r.Z0 + 1)};
            const uint32_t use[4] = {1, r.CountX == 2, r.CountZ == 2, r.CountX == 2 && r.CountZ == 2};
            for (int c = 0; c < 4; ++c) {
                const uint32_t slot = start[b[c]] - use[c];
                start[b[c]] = slot;
                entries[use[c] ? slot : total] = item;
            }
            continue;
        }
        ForEachBucket(r, [&](uint32_t bucket) { entries[--start[bucket]] = item; });
    }
}

}  // namespace engine
