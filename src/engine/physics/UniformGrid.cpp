#include "engine/physics/UniformGrid.h"

namespace engine {

void UniformGrid::Build(int side, const std::vector<uint32_t>& items, const std::vector<CellRange>& ranges) {
    _side = 1;
    _shift = 0;
    while (_side < side) {
        _side <<= 1;
        ++_shift;
    }
    _mask = _side - 1;
    const size_t buckets = static_cast<size_t>(_side) * _side;
    _start.assign(buckets + 1, 0);
    _occupied.clear();

    // Pass 1 counts per bucket; the counts become inclusive prefix sums; pass 2 fills
    // each bucket from its end, walking the items backwards so that every bucket keeps
    // their order and _start[b] ends at the bucket's first entry.
    for (uint32_t item : items)
        ForEachBucket(ranges[item], [this](uint32_t bucket) {
            if (_start[bucket]++ == 0) _occupied.push_back(bucket);
        });
    uint32_t total = 0;
    for (size_t b = 0; b < buckets; ++b) {
        total += _start[b];
        _start[b] = total;
    }
    _start[buckets] = total;
    _entries.resize(total);
    for (size_t k = items.size(); k-- > 0;) {
        const uint32_t item = items[k];
        ForEachBucket(ranges[item], [this, item](uint32_t bucket) { _entries[--_start[bucket]] = item; });
    }
}

}  // namespace engine
