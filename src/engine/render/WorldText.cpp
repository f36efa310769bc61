#include "engine/render/WorldText.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/DrawableList.h"

namespace engine {
namespace {
DrawableList<WorldText>& Texts() {
    static DrawableList<WorldText> list;
    return list;
}
uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

// Where the copies of a glyph sit (an outline's eight, or the glyph itself), with the
// distinct values along each axis: copies moved along one axis only share the other's.
struct OffsetSet {
    static constexpr int kMax = 8;
    int Count = 0;
    Vec2 Offsets[kMax];
    int XIndex[kMax], ZIndex[kMax];
    float Xs[kMax], Zs[kMax];
    int XCount = 0, ZCount = 0;

    void Add(Vec2 offset) {
        Offsets[Count] = offset;
        XIndex[Count] = IndexOf(offset.x, Xs, XCount);
        ZIndex[Count] = IndexOf(offset.y, Zs, ZCount);
        ++Count;
    }
    static int IndexOf(float v, float* values, int& count) {
        for (int i = 0; i < count; ++i)
            if (Bits(values[i]) == Bits(v)) return i;
        values[count] = v;
        return count++;
    }
};
static_assert(std::size(OutlineOffsets) <= OffsetSet::kMax);

// A glyph's corners in target pixels for each copy. Upright text (the usual damage number)
// maps x and z apart at one depth, so a coordinate shared by several corners or copies is
// projected once; the arithmetic per coordinate is the general path's.
class CornerProjector {
public:
    CornerProjector(const WorldView& view, Vec3 position, Quat rotation, Vec3 scale, float ax, float ay)
        : _view(view), _position(position), _rotation(rotation), _scale(scale), _ax(ax), _ay(ay),
          _upright(rotation == Quat::Identity()), _map(view.AtDepth(position.y + 0.0f)) {}

    // Writes corner k of copy o to out[o * 4 + k] with the glyph's tint and clamped texture
    // coordinates (us, vs), and widens lo and hi to the corners.
    void operator()(const TextChar& c, const OffsetSet& set, BatchVertex* out, uint32_t tint, const float* us,
                    const float* vs, Vec2& lo, Vec2& hi) const {
        // Layout y runs down the text; the node's +Z runs up the screen.
        float bx[4], bz[4];
        for (int k = 0; k < 4; ++k) {
            bx[k] = c.Corners[k].x - _ax;
            bz[k] = _ay - c.Corners[k].y;
        }
        Vec2 low = lo, high = hi;
        if (!_upright) {
            for (int o = 0; o < set.Count; ++o)
                for (int k = 0; k < 4; ++k) {
                    const Vec3 local{(bx[k] + set.Offsets[o].x) * _scale.x, 0, (bz[k] + set.Offsets[o].y) * _scale.z};
                    const Vec2 p = _view.ToTarget(_position + _rotation * local);
                    Put(out[o * 4 + k], p.x, p.y, tint, us[k], vs[k]);
                    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
                }
            lo = low;
            hi = high;
            return;
        }
        // Every coordinate projected here is some corner's, so its bounds are the quads'.
        int xFrom[4], zFrom[4];
        float tx[4][OffsetSet::kMax], tz[4][OffsetSet::kMax];
        for (int k = 0; k < 4; ++k) {
            xFrom[k] = SameAs(bx, k);
            zFrom[k] = SameAs(bz, k);
            if (xFrom[k] == k)
                for (int j = 0; j < set.XCount; ++j) {
                    const float x = _map.TargetX(_position.x + (bx[k] + set.Xs[j]) * _scale.x);
                    tx[k][j] = x;
                    low.x = std::min(low.x, x);
                    high.x = std::max(high.x, x);
                }
            if (zFrom[k] == k)
                for (int j = 0; j < set.ZCount; ++j) {
                    const float z = _map.TargetY(_position.z + (bz[k] + set.Zs[j]) * _scale.z);
                    tz[k][j] = z;
                    low.y = std::min(low.y, z);
                    high.y = std::max(high.y, z);
                }
        }
        for (int o = 0; o < set.Count; ++o)
            for (int k = 0; k < 4; ++k) {
                Put(out[o * 4 + k], tx[xFrom[k]][set.XIndex[o]], tz[zFrom[k]][set.ZIndex[o]], tint, us[k], vs[k]);
            }
        lo = low;
        hi = high;
    }

private:
    static void Put(BatchVertex& v, float x, float y, uint32_t tint, float u, float w) {
        v.X = x;
        v.Y = y;
        std::memcpy(&v.R, &tint, 4);
        v.U = u;
        v.V = w;
    }
    // The first corner holding the same coordinate as corner k.
    static int SameAs(const float* v, int k) {
        for (int i = 0; i < k; ++i)
            if (Bits(v[i]) == Bits(v[k])) return i;
        return k;
    }
    const WorldView& _view;
    Vec3 _position;
    Quat _rotation;
    Vec3 _scale;
    float _ax, _ay;
    bool _upright;
    DepthMap _map;
};
}  // namespace

WorldText::~WorldText() { Texts().Remove(this); }

void WorldText::OnEnable() { Texts().Add(this); }

void WorldText::OnDisable() { Texts().Remove(this); }

const std::vector<WorldText*>& WorldText::Enabled() { return Texts().Items(); }

void WorldText::Reflect(ClassBuilder<WorldText>& c) {
    c.Field("Outline", &WorldText::Outline).Field("OutlineColor", &WorldText::OutlineColor);
}

TextStyle WorldText::DefaultStyle() {
    TextStyle style;
    style.Size = 0.3f;
    style.RasterSize = 48;
    style.Align = TextAlign::Center;
    style.VAlign = TextVAlign::Middle;
    return style;
}

void WorldText::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    _dirty = true;
}

void WorldText::SetStyle(const TextStyle& style) {
    _style = style;
    _dirty = true;
}

void WorldText::SetColor(Color color) {
    _style.Tint = color;
    // A colour change keeps the characters where effects put them.
    for (TextChar& c : _layout.Chars) c.Tint = color;
    for (TextChar& c : _display) c.Tint = color;
}

void WorldText::EnsureLayout() {
    if (!_dirty) return;
    _layout = TextLayout::Build(_text, _style);
    _display = _layout.Chars;
    _dirty = false;
    _reachStale = true;
}

const TextLayout& WorldText::Layout() {
    EnsureLayout();
    return _layout;
}

std::vector<TextChar>& WorldText::DisplayChars() {
    EnsureLayout();
    _reachStale = true;
    return _display;
}

void WorldText::ResetDisplay() {
    EnsureLayout();
    _display = _layout.Chars;
    _reachStale = true;
}

// The reach of every visible glyph corner (and its outline) from the anchor, so that a
// number off screen costs no glyph at all.
bool WorldText::MayShow(const WorldView& view, Vec3 position, Vec3 scale, float ax, float ay) {
    if (_reachStale) {
        float reachX = 0, reachZ = 0;
        size_t visible = 0;
        for (const TextChar& c : _display) {
            if (!c.Visible) continue;
            ++visible;
            for (const Vec2& corner : c.Corners) {
                reachX = std::max(reachX, std::abs(corner.x - ax));
                reachZ = std::max(reachZ, std::abs(ay - corner.y));
            }
        }
        _charReachX = reachX;
        _charReachZ = reachZ;
        _visibleChars = visible;
        _reachStale = false;
    }
    float reachX = _charReachX, reachZ = _charReachZ;
    // Outline copies sit at most Outline away along each axis.
    const float outline = std::max(Outline, 0.0f);
    reachX = (reachX + outline) * std::abs(scale.x);
    reachZ = (reachZ + outline) * std::abs(scale.z);
    return view.MayShow(position, std::sqrt(reachX * reachX + reachZ * reachZ));
}

void WorldText::Prefetch() const {
    if (const Node* node = GetNode()) __builtin_prefetch(reinterpret_cast<const char*>(node) + sizeof(Node) - 64);
    // A damage number's few characters; a long text's first ones are enough to start on.
    const char* chars = reinterpret_cast<const char*>(_display.data());
    const size_t bytes = std::min<size_t>(_display.size() * sizeof(TextChar), 512);
    for (size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(chars + offset);
}

bool WorldText::AppendTo(DrawList& list, const WorldView& view) {
    Node* node = GetNode();
    if (!node || _text.empty()) return false;
    EnsureLayout();
    float boxW = _style.BoxWidth > 0 ? _style.BoxWidth : _layout.Size.x;
    float boxH = _style.BoxHeight > 0 ? _style.BoxHeight : _layout.Size.y;
    float ax = _style.Align == TextAlign::Left ? 0 : _style.Align == TextAlign::Center ? boxW * 0.5f : boxW;
    float ay = _style.VAlign == TextVAlign::Top ? 0 : _style.VAlign == TextVAlign::Middle ? boxH * 0.5f : boxH;
    Vec3 position = node->Position();
    Quat rotation = node->Rotation();
    Vec3 scale = node->LossyScale();
    if (!MayShow(view, position, scale, ax, ay)) return false;
    const size_t visible = _visibleChars;
    if (visible == 0) return false;
    const bool outlined = Outline > 0;
    // Damage numbers share one outline width: its copies' offsets are worked out again
    // only when the width differs from the last text's.
    static thread_local float lastWidth = 0;
    static thread_local OffsetSet outline;
    if (outlined && (outline.Count == 0 || Bits(lastWidth) != Bits(Outline))) {
        outline = {};
        for (Vec2 d : OutlineOffsets) outline.Add(d * Outline);
        lastWidth = Outline;
    }
    OffsetSet plain;
    plain.Add({});
    const CornerProjector project(view, position, rotation, scale, ax, ay);
    // Taken back whole if the text lands off the target.
    const size_t before = list.QuadCount();
    list.Reserve(before + visible * (outlined ? outline.Count + 1 : 1));
    const SortKey key{DrawLayer::WorldText, _sortingOrder};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // A glyph's copies share its texture coordinates and tint: only their places differ.
    auto emit = [&](const TextChar& c, uint32_t tint, const OffsetSet& offsets) {
        float us[4], vs[4];
        for (int k = 0; k < 4; ++k) {
            us[k] = ClampUnit(c.Uv[k].x);
            vs[k] = ClampUnit(c.Uv[k].y);
        }
        project(c, offsets, list.AddQuads(c.Texture, key, -1, static_cast<size_t>(offsets.Count)), tint, us, vs, lo,
                hi);
    };
    // Every outline first, so no outline covers a neighbouring glyph.
    if (outlined)
        for (const TextChar& c : _display) {
            if (!c.Visible) continue;
            Color tint = OutlineColor;
            tint.a *= c.Tint.a;
            emit(c, PackTint(tint), outline);
        }
    for (const TextChar& c : _display)
        if (c.Visible) emit(c, PackTint(c.Tint), plain);
    if (!view.Overlaps(lo, hi)) {
        list.Truncate(before);
        return false;
    }
    return true;
}
}  // namespace engine
