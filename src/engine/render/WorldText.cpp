#include "engine/render/WorldText.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/DrawableList.h"

namespace engine {
namespace {
DrawableList<WorldText>& List() {
    static DrawableList<WorldText> list;
    return list;
}
}  // namespace

WorldText::~WorldText() { List().Remove(this); }

void WorldText::OnEnable() { List().Add(this); }

void WorldText::OnDisable() { List().Remove(this); }

const std::vector<WorldText*>& WorldText::Enabled() { return List().Items(); }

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
}

const TextLayout& WorldText::Layout() {
    EnsureLayout();
    return _layout;
}

std::vector<TextChar>& WorldText::DisplayChars() {
    EnsureLayout();
    return _display;
}

void WorldText::ResetDisplay() {
    EnsureLayout();
    _display = _layout.Chars;
}

// The reach of every visible glyph corner (and its outline) from the anchor, so that a
// number off screen costs no glyph at all.
bool WorldText::MayShow(const WorldView& view, Vec3 position, Vec3 scale, float ax, float ay) const {
    float reachX = 0, reachZ = 0;
    for (const TextChar& c : _display) {
        if (!c.Visible) continue;
        for (const Vec2& corner : c.Corners) {
            reachX = std::max(reachX, std::abs(corner.x - ax));
            reachZ = std::max(reachZ, std::abs(ay - corner.y));
        }
    }
    // Outline copies sit at most Outline away along each axis.
    const float outline = std::max(Outline, 0.0f);
    reachX = (reachX + outline) * std::abs(scale.x);
    reachZ = (reachZ + outline) * std::abs(scale.z);
    return view.MayShow(position, std::sqrt(reachX * reachX + reachZ * reachZ));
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
    const bool upright = rotation == Quat::Identity();
    size_t before = list.Quads.size();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto emit = [&](const TextChar& c, Color tint, Vec2 offset) {
        DrawQuad& q = list.Quads.emplace_back();
        q.Texture = c.Texture;
        q.Key = {DrawLayer::WorldText, _sortingOrder};
        for (int k = 0; k < 4; ++k) {
            // Layout y runs down the text; the node's +Z runs up the screen.
            Vec3 local{(c.Corners[k].x - ax + offset.x) * scale.x, 0, (ay - c.Corners[k].y + offset.y) * scale.z};
            Vec2 p = view.ToTarget(position + (upright ? local : rotation * local));
            q.Corners[k] = {p, tint, c.Uv[k]};
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    };
    // Every outline first, so no outline covers a neighbouring glyph.
    if (Outline > 0)
        for (const TextChar& c : _display) {
            if (!c.Visible) continue;
            Color tint = OutlineColor;
            tint.a *= c.Tint.a;
            for (Vec2 d : OutlineOffsets) emit(c, tint, d * Outline);
        }
    for (const TextChar& c : _display)
        if (c.Visible) emit(c, c.Tint, {});
    if (list.Quads.size() == before) return false;
    if (!view.Overlaps(lo, hi)) {
        list.Quads.resize(before);
        return false;
    }
    return true;
}

}  // namespace engine
