#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Quads of one (layer, order, texture) draw in submission order, so the stable sort is a
// counting sort over the distinct keys: a frame has few of them (a crowd shares a handful
// of sprites and orders), so the cost is a pass over the quads plus sorting the keys.
struct Group {
    int32_t Layer;
    int32_t Order;
    uint32_t Texture;
    uint32_t Start;  // first place of the group's quads in the drawing order
    bool operator<(const Group& o) const {
        if (Layer != o.Layer) return Layer < o.Layer;
        if (Order != o.Order) return Order < o.Order;
        return Texture < o.Texture;
    }
};

// The frame's distinct keys, found through an open-addressing table of group indices.
class GroupTable {
public:
    void Clear(size_t expected) {
        size_t want = 64;
        while (want < expected * 2) want *= 2;
        if (_slots.size() != want) _slots.assign(want, kEmpty);
        else std::fill(_slots.begin(), _slots.end(), kEmpty);
        _groups.clear();
    }
    uint32_t Find(const DrawQuad& q) {
        const uint32_t layer = static_cast<uint32_t>(q.Key.Layer), order = static_cast<uint32_t>(q.Key.Order);
        uint64_t h = (static_cast<uint64_t>(layer) << 32 | order) * 0x9E3779B97F4A7C15ull;
        h ^= (h >> 29) + q.Texture.Value * 0xC2B2AE3D27D4EB4Full;
        const size_t mask = _slots.size() - 1;
        for (size_t slot = (h ^ (h >> 32)) & mask;; slot = (slot + 1) & mask) {
            uint32_t g = _slots[slot];
            if (g == kEmpty) {
                g = static_cast<uint32_t>(_groups.size());
                _groups.push_back({q.Key.Layer, q.Key.Order, q.Texture.Value, 0});
                _slots[slot] = g;
                if (_groups.size() * 2 > _slots.size()) Grow();
                return g;
            }
            const Group& e = _groups[g];
            if (e.Layer == q.Key.Layer && e.Order == q.Key.Order && e.Texture == q.Texture.Value) return g;
        }
    }
    std::vector<Group>& Groups() { return _groups; }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    void Grow() {
        std::vector<Group> groups = std::move(_groups);
        _slots.assign(_slots.size() * 2, kEmpty);
        _groups.clear();
        DrawQuad probe;
        for (const Group& g : groups) {
            probe.Key = {g.Layer, g.Order};
            probe.Texture = TextureId{g.Texture};
            Find(probe);
        }
    }
    std::vector<uint32_t> _slots;
    std::vector<Group> _groups;
};

// Fills `place` with each quad's place in drawing order.
void PlaceInOrder(const PlainArray<DrawQuad>& quads, std::vector<uint32_t>& place) {
    static thread_local GroupTable table;
    static thread_local std::vector<uint32_t> groupOf, counts;
    static thread_local std::vector<uint32_t> byKey;
    table.Clear(table.Groups().size());
    const size_t n = quads.size();
    groupOf.resize(n);
    place.resize(n);
    // Neighbours mostly share a key (a text's glyphs, a pool's sprites): checked first.
    uint32_t last = 0;
    for (size_t i = 0; i < n; ++i) {
        const DrawQuad& q = quads[i];
        if (i > 0) {
            const Group& p = table.Groups()[last];
            if (p.Layer == q.Key.Layer && p.Order == q.Key.Order && p.Texture == q.Texture.Value) {
                groupOf[i] = last;
                continue;
            }
        }
        last = table.Find(q);
        groupOf[i] = last;
    }
    std::vector<Group>& groups = table.Groups();
    const size_t g = groups.size();
    counts.assign(g, 0);
    for (size_t i = 0; i < n; ++i) ++counts[groupOf[i]];
    byKey.resize(g);
    for (size_t k = 0; k < g; ++k) byKey[k] = static_cast<uint32_t>(k);
    std::sort(byKey.begin(), byKey.end(), [&](uint32_t a, uint32_t b) { return groups[a] < groups[b]; });
    uint32_t next = 0;
    for (uint32_t k : byKey) {
        groups[k].Start = next;
        next += counts[k];
    }
    for (size_t i = 0; i < n; ++i) place[i] = groups[groupOf[i]].Start++;
}

}  // namespace

void DrawBatcher::Build(RenderFrame& frame) {
    const PlainArray<DrawQuad>& quads = frame.List.Quads;
    static thread_local std::vector<uint32_t> place;
    PlaceInOrder(quads, place);
    const size_t n = quads.size();

    frame.Vertices.resize(n * 4);
    // Every batch's indices are the same run (two triangles a quad, counted from the
    // batch's first vertex), so one shared run serves them all and is written only when
    // a frame needs it longer.
    const size_t built = frame.Indices.size() / 6;
    if (built < n) {
        frame.Indices.resize(n * 6);
        for (size_t k = built; k < n; ++k) {
            const int base = static_cast<int>(k * 4);
            int* idx = frame.Indices.data() + k * 6;
            idx[0] = base;
            idx[1] = base + 1;
            idx[2] = base + 2;
            idx[3] = base;
            idx[4] = base + 2;
            idx[5] = base + 3;
        }
    }
    // Producers wrote the backend's vertices already: each run of quads that keeps its
    // order (a text's glyphs, a pool's sprites) moves to its place in one copy. What
    // batching needs of each place (texture, clip) is kept beside, small.
    static thread_local std::vector<uint64_t> drawn;
    drawn.resize(n);
    // A list whose quads were added without their corners draws them as blank corners
    // rather than reading past its vertices.
    if (frame.List.Vertices.size() != n * 4) frame.List.Vertices.resize(n * 4);
    const BatchVertex* vIn = frame.List.Vertices.data();
    BatchVertex* vOut = frame.Vertices.data();
    const int clips = static_cast<int>(frame.List.Clips.size());
    for (size_t i = 0; i < n;) {
        size_t end = i + 1;
        while (end < n && place[end] == place[end - 1] + 1) ++end;
        std::memcpy(vOut + place[i] * 4, vIn + i * 4, (end - i) * 4 * sizeof(BatchVertex));
        for (; i < end; ++i) {
            const DrawQuad& q = quads[i];
            const int clip = q.Clip >= 0 && q.Clip < clips ? q.Clip : -1;
            drawn[place[i]] = static_cast<uint64_t>(q.Texture.Value) << 32 | static_cast<uint32_t>(clip);
        }
    }
    frame.Batches.clear();
    int switches = 0;
    for (size_t k = 0; k < n; ++k) {
        if (k == 0 || drawn[k] != drawn[k - 1]) {
            const TextureId texture{static_cast<uint32_t>(drawn[k] >> 32)};
            if (!frame.Batches.empty() && frame.Batches.back().Texture != texture) ++switches;
            DrawBatch& b = frame.Batches.emplace_back();
            b.Texture = texture;
            b.Clip = static_cast<int>(static_cast<uint32_t>(drawn[k]));
            b.FirstVertex = static_cast<int>(k * 4);
            b.FirstIndex = 0;
        }
        DrawBatch& b = frame.Batches.back();
        b.VertexCount += 4;
        b.IndexCount += 6;
    }
    frame.Stats.Quads = static_cast<int>(quads.size());
    frame.Stats.Batches = static_cast<int>(frame.Batches.size());
    frame.Stats.TextureSwitches = switches;
}

}  // namespace engine
