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
void AppendOutline(DrawList& list, TextureId texture, SortKey key, const Vec2 (&corners)[4], const Vec2 (&uv)[4],
                   uint32_t tint, const Vec2 texel[2]) {
    const TextureId white = TextureStore::Instance().WhiteOf(texture);
    const Vec2 offsets[4] = {texel[0], texel[0] * -1.0f, texel[1], texel[1] * -1.0f};
    key.Order -= 1;
    BatchVertex* out = list.AddQuads(white, key, -1, 4);
    for (const Vec2& offset : offsets)
        for (int k = 0; k < 4; ++k) SetCorner(*out++, corners[k] + offset, tint, uv[k]);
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
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const SortKey key{DrawLayer::World + _sortingLayer, _sortingOrder};
    const TextureId body = _hitFlash > 0 ? TextureStore::Instance().WhiteOf(sprite->Texture) : sprite->Texture;
    const uint32_t tint = PackTint(_color);
    BatchVertex* out = list.AddQuads(body, key, -1, 1);
    for (int k = 0; k < 4; ++k) SetCorner(out[k], target[k], tint, uv[k]);
    if (_outline.a > 0) {
        const Vec2 texel[2] = {(target[1] - target[0]) * (1.0f / sprite->Pixels.width),
                               (target[3] - target[0]) * (1.0f / sprite->Pixels.height)};
        AppendOutline(list, sprite->Texture, key, target, uv,
                      PackTint({_outline.r, _outline.g, _outline.b, _outline.a * _color.a}), texel);
    }
    return true;
}

}  // namespace engine
