#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/DrawableList.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {
DrawableList<SpriteRenderer>& List() {
    static DrawableList<SpriteRenderer> list;
    return list;
}

// The rim: the white silhouette in the outline's colour, one sprite pixel to each side,
// under the sprite. `texel` holds one sprite pixel along the sprite's right and down.
void AppendOutline(DrawList& list, const DrawQuad& body, Color colour, const Vec2 texel[2]) {
    const TextureId white = TextureStore::Instance().WhiteOf(body.Texture);
    const Vec2 offsets[4] = {texel[0], texel[0] * -1.0f, texel[1], texel[1] * -1.0f};
    for (const Vec2& offset : offsets) {
        DrawQuad& q = list.Quads.emplace_back(body);
        q.Texture = white;
        q.Key.Order -= 1;
        for (DrawVertex& v : q.Corners) {
            v.Position = v.Position + offset;
            v.Tint = {colour.r, colour.g, colour.b, colour.a * body.Corners[0].Tint.a};
        }
    }
}
}  // namespace

SpriteRenderer::~SpriteRenderer() { List().Remove(this); }

void SpriteRenderer::OnEnable() { List().Add(this); }

void SpriteRenderer::OnDisable() { List().Remove(this); }

const std::vector<SpriteRenderer*>& SpriteRenderer::Enabled() { return List().Items(); }

bool SpriteRenderer::AppendTo(DrawList& list, const WorldView& view) const {
    const Sprite* sprite = _sprite.get();
    Node* node = GetNode();
    if (!sprite || !node || sprite->Pixels.width <= 0 || sprite->Pixels.height <= 0) return false;

    Vec3 position = node->Position();
    Quat rotation = node->Rotation();
    Vec3 scale = node->LossyScale();
    Vec2 size = sprite->WorldSize();
    float left = -sprite->Pivot.x * size.x, right = left + size.x;
    float bottom = -sprite->Pivot.y * size.y, top = bottom + size.y;
    // Off screen by a wide margin (most of a big crowd): skipped before any projection.
    const float reachX = std::max(-left, right) * std::abs(scale.x);
    const float reachZ = std::max(-bottom, top) * std::abs(scale.z);
    if (!view.MayShow(position, std::sqrt(reachX * reachX + reachZ * reachZ))) return false;
    Vec2 target[4];
    if (rotation == Quat::Identity()) {
        // Flat on the ground: every corner shares the node's depth, and the corners share
        // two x and two z values, so four projections serve all eight coordinates.
        const DepthMap map = view.AtDepth(position.y + 0.0f * scale.y);
        const float xl = map.TargetX(position.x + left * scale.x), xr = map.TargetX(position.x + right * scale.x);
        const float yt = map.TargetY(position.z + top * scale.z), yb = map.TargetY(position.z + bottom * scale.z);
        target[0] = {xl, yt};
        target[1] = {xr, yt};
        target[2] = {xr, yb};
        target[3] = {xl, yb};
    } else {
        // Corners in the node's X-Z plane: top-left, top-right, bottom-right, bottom-left.
        const Vec3 local[4] = {{left, 0, top}, {right, 0, top}, {right, 0, bottom}, {left, 0, bottom}};
        for (int k = 0; k < 4; ++k) target[k] = view.ToTarget(position + rotation * Vec3::Scale(local[k], scale));
    }
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int k = 0; k < 4; ++k) {
        lo = {std::min(lo.x, target[k].x), std::min(lo.y, target[k].y)};
        hi = {std::max(hi.x, target[k].x), std::max(hi.y, target[k].y)};
    }
    if (!view.Overlaps(lo, hi)) return false;
    // Looked up only for what shows: most of a big crowd is off screen.
    const TextureData* texture = TextureStore::Instance().Get(sprite->Texture);
    if (!texture) return false;

    float iw = 1.0f / static_cast<float>(texture->Width), ih = 1.0f / static_cast<float>(texture->Height);
    float u0 = sprite->Pixels.x * iw, u1 = (sprite->Pixels.x + sprite->Pixels.width) * iw;
    float v0 = sprite->Pixels.y * ih, v1 = (sprite->Pixels.y + sprite->Pixels.height) * ih;
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(v0, v1);
    DrawQuad& q = list.Quads.emplace_back();
    q.Texture = sprite->Texture;
    q.Key = {DrawLayer::World + _sortingLayer, _sortingOrder};
    q.Corners[0] = {target[0], _color, {u0, v0}};
    q.Corners[1] = {target[1], _color, {u1, v0}};
    q.Corners[2] = {target[2], _color, {u1, v1}};
    q.Corners[3] = {target[3], _color, {u0, v1}};
    const size_t body = list.Quads.size() - 1;
    if (_outline.a > 0) {
        const Vec2 texel[2] = {(target[1] - target[0]) * (1.0f / sprite->Pixels.width),
                               (target[3] - target[0]) * (1.0f / sprite->Pixels.height)};
        AppendOutline(list, DrawQuad(q), _outline, texel);  // a copy: Quads may grow
    }
    if (_hitFlash > 0) list.Quads[body].Texture = TextureStore::Instance().WhiteOf(sprite->Texture);
    return true;
}

}  // namespace engine
