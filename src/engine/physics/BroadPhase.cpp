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
    const float invCell = 1.0f / CellSize;
    _hot.resize(n);
    _ranges.resize(n);
    _layers.resize(n);
    _layerStart.assign(ContactFilter::MaxLayers + 1, 0);
    for (uint32_t i = 0; i < n; ++i) {
        const PlaneBounds& b = items[i].Shape.Bounds;
        _ranges[i] = UniformGrid::RangeOf(b, invCell);
        _hot[i] = {b, _ranges[i].X0, _ranges[i].Z0, items[i].Owner, 0};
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

namespace {

// Every pair (x, y) with x < y < 16, ordered by y: the pairs of a bucket of k entries are
// its first k (k - 1) / 2, walked in one loop instead of two nested short ones.
struct TrianglePairs {
    uint8_t X[120], Y[120];
    constexpr TrianglePairs() : X(), Y() {
        int t = 0;
        for (int y = 1; y < 16; ++y)
            for (int x = 0; x < y; ++x, ++t) {
                X[t] = static_cast<uint8_t>(x);
                Y[t] = static_cast<uint8_t>(y);
            }
    }
};
constexpr TrianglePairs kTriangle;

}  // namespace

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
    const Hot* hot = _hot.data();
    const UniformGrid& grid = _grid;
    ItemPair* buffer = _buffer;
    size_t count = 0;
    // Candidates are written unconditionally and kept only when every test passed, so
    // the loop has no branch that depends on the data; the rare keepers are tested
    // exactly in a batch.
    auto flush = [&] {
        _candidates += count;
        for (size_t k = 0; k < count; ++k) {
            const ItemPair p = buffer[k];
            if (PlaneShape::Overlap(items[p.A].Shape, items[p.B].Shape)) out.push_back(p.A < p.B ? p : ItemPair{p.B, p.A});
        }
        count = 0;
    };
    auto test = [&](uint32_t a, uint32_t b) __attribute__((always_inline)) {
        const Hot ha = hot[a];
        const Hot hb = hot[b];
        // Only the bucket of the overlap's lower corner reports the pair: that cell lies
        // in both items' ranges, so its bucket holds both, and it is one cell. (Cells are
        // monotonic: the cell of the larger minimum is the larger minimum cell.)
        const uint32_t owner = grid.BucketOf(std::max(ha.X0, hb.X0), std::max(ha.Z0, hb.Z0));
        const bool keep = (ha.Bounds.Min.x <= hb.Bounds.Max.x) & (hb.Bounds.Min.x <= ha.Bounds.Max.x) &
                          (ha.Bounds.Min.y <= hb.Bounds.Max.y) & (hb.Bounds.Min.y <= ha.Bounds.Max.y) &
                          (owner == bucket) & (ha.Owner != hb.Owner);
        buffer[count] = {a, b};
        count += keep;
        if (count == kBufferSize) flush();
    };
    for (size_t i = 0; i < _runs.size(); ++i) {
        const Run& r = _runs[i];
        const auto k = static_cast<size_t>(r.End - r.Begin);
        if (filter.LayersCollide(r.Layer, r.Layer)) {
            if (k < 16) {
                for (size_t t = 0, n = k * (k - 1) / 2; t < n; ++t) test(r.Begin[kTriangle.X[t]], r.Begin[kTriangle.Y[t]]);
            } else {
                for (const uint32_t* x = r.Begin; x != r.End; ++x)
                    for (const uint32_t* y = x + 1; y != r.End; ++y) test(*x, *y);
            }
        }
        for (size_t j = i + 1; j < _runs.size(); ++j) {
            const Run& s = _runs[j];
            if (!filter.LayersCollide(r.Layer, s.Layer)) continue;
            for (const uint32_t* x = r.Begin; x != r.End; ++x)
                for (const uint32_t* y = s.Begin; y != s.End; ++y) test(*x, *y);
        }
    }
    flush();
}

}  // namespace engine
