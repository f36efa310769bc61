#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BroadPhase::FindPairs(const std::vector<BroadPhaseItem>& items, const ContactFilter& filter,
                           std::vector<ItemPair>& out) {
    out.clear();
    _candidates = 0;
    if (Kind == BroadPhaseKind::AllPairs)
        AllPairs(items, filter, out);
    else
        GridPairs(items, filter, out);
}

void BroadPhase::AllPairs(const std::vector<BroadPhaseItem>& items, const ContactFilter& filter,
                          std::vector<ItemPair>& out) {
    const uint32_t n = static_cast<uint32_t>(items.size());
    for (uint32_t a = 0; a < n; ++a) {
        const BroadPhaseItem& ia = items[a];
        for (uint32_t b = a + 1; b < n; ++b) {
            const BroadPhaseItem& ib = items[b];
            if (!filter.LayersCollide(ia.Layer, ib.Layer) || ia.Owner == ib.Owner) continue;
            if (!ia.Shape.Bounds.Overlaps(ib.Shape.Bounds)) continue;
            ++_candidates;
            if (PlaneShape::Overlap(ia.Shape, ib.Shape)) out.push_back({a, b});
        }
    }
}

void BroadPhase::GridPairs(const std::vector<BroadPhaseItem>& items, const ContactFilter& filter,
                           std::vector<ItemPair>& out) {
    const auto n = static_cast<uint32_t>(items.size());
    _invCell = 1.0f / CellSize;
    _bounds.resize(n);
    _ranges.resize(n);
    _owners.resize(n);
    _layers.resize(n);
    _layerStart.assign(ContactFilter::MaxLayers + 1, 0);
    for (uint32_t i = 0; i < n; ++i) {
        _bounds[i] = items[i].Shape.Bounds;
        _ranges[i] = UniformGrid::RangeOf(_bounds[i], _invCell);
        _owners[i] = items[i].Owner;
        _layers[i] = items[i].Layer;
        ++_layerStart[_layers[i] + 1];
    }
    // Items grouped by layer, so that every bucket lists its entries layer by layer.
    for (int l = 0; l < ContactFilter::MaxLayers; ++l) _layerStart[l + 1] += _layerStart[l];
    _order.resize(n);
    for (uint32_t i = 0; i < n; ++i) _order[_layerStart[_layers[i]]++] = i;

    // About one bucket per item: small enough to stay in cache, and in a crowd around
    // the tank cells far apart rarely share a bucket.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    _grid.Build(std::clamp(side, 8, 1024), _order, _ranges);
    for (uint32_t bucket : _grid.Occupied()) PairsInBucket(items, filter, bucket, out);
}

void BroadPhase::PairsInBucket(const std::vector<BroadPhaseItem>& items, const ContactFilter& filter,
                               uint32_t bucket, std::vector<ItemPair>& out) {
    const uint32_t* begin = _grid.BucketBegin(bucket);
    const uint32_t* end = _grid.BucketEnd(bucket);
    if (end - begin < 2) return;
    _runs.clear();
    for (const uint32_t* p = begin; p != end; ++p) {
        uint8_t layer = _layers[*p];
        if (_runs.empty() || _runs.back().Layer != layer) _runs.push_back({p, p, layer});
        _runs.back().End = p + 1;
    }
    const PlaneBounds* bounds = _bounds.data();
    const uint32_t* owners = _owners.data();
    const float invCell = _invCell;
    auto test = [&](uint32_t a, uint32_t b) {
        const PlaneBounds& ba = bounds[a];
        const PlaneBounds& bb = bounds[b];
        if (!ba.Overlaps(bb)) return;
        // Only the bucket of the overlap's lower corner reports the pair: that cell lies
        // in both items' ranges, so its bucket holds both, and it is one cell.
        const int32_t cx = UniformGrid::CellOf(std::max(ba.Min.x, bb.Min.x), invCell);
        const int32_t cz = UniformGrid::CellOf(std::max(ba.Min.y, bb.Min.y), invCell);
        if (_grid.BucketOf(cx, cz) != bucket || owners[a] == owners[b]) return;
        ++_candidates;
        if (PlaneShape::Overlap(items[a].Shape, items[b].Shape)) out.push_back(a < b ? ItemPair{a, b} : ItemPair{b, a});
    };
    for (size_t i = 0; i < _runs.size(); ++i) {
        const Run& r = _runs[i];
        if (filter.LayersCollide(r.Layer, r.Layer))
            for (const uint32_t* x = r.Begin; x != r.End; ++x)
                for (const uint32_t* y = x + 1; y != r.End; ++y) test(*x, *y);
        for (size_t j = i + 1; j < _runs.size(); ++j) {
            const Run& s = _runs[j];
            if (!filter.LayersCollide(r.Layer, s.Layer)) continue;
            for (const uint32_t* x = r.Begin; x != r.End; ++x)
                for (const uint32_t* y = s.Begin; y != s.End; ++y) test(*x, *y);
        }
    }
}

}  // namespace engine
