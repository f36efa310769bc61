#pragma once
// Draws a sprite lying flat on the ground plane, seen through the main camera.
//
// Geometry: the sprite lies in its node's local X-Z plane (sprite right = local +X,
// sprite up = local +Z, its pivot at the node's origin), so with no rotation it lies on
// the world X-Z plane with its top toward +Z (up the screen). The node's full world
// transform applies: a rotation about Y turns it on screen, scale X and Z stretch it.
// Size: the sprite's pixels divided by its PixelsPerUnit (32) are world units.
// Sampling is nearest-neighbour. Sprites wholly outside the view are culled.
//
// Draw order: layer DrawLayer::World + SortingLayer, then SortingOrder, then texture;
// equal keys keep the order in which renderers were enabled.
//
// Effects: while HitFlash is above 0 the sprite draws as its white silhouette (its alpha
// and the colour's alpha kept); an Outline colour with alpha above 0 draws a one-pixel
// rim of that colour around the sprite's opaque pixels, just below the sprite (its
// SortingOrder - 1), so neighbours of the same order cover it rather than it them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldView.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    ~SpriteRenderer() override;

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    float HitFlash() const { return _hitFlash; }
    void SetHitFlash(float amount) { _hitFlash = amount; }
    Color Outline() const { return _outline; }
    void SetOutline(Color color) { _outline = color; }

    // Appends this sprite's quad when it has a sprite and is on screen; false otherwise.
    bool AppendTo(DrawList& list, const WorldView& view) const;
    // Every enabled renderer on an active node, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("Color", &SpriteRenderer::_color)
            .Field("FlipX", &SpriteRenderer::_flipX)
            .Field("FlipY", &SpriteRenderer::_flipY)
            .Field("SortingOrder", &SpriteRenderer::_sortingOrder)
            .Field("SortingLayer", &SpriteRenderer::_sortingLayer)
            .Field("Outline", &SpriteRenderer::_outline);
    }

private:
    template <class> friend class DrawableList;
    SpritePtr _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingOrder = 0;
    int _sortingLayer = 0;
    float _hitFlash = 0;
    Color _outline{1, 1, 1, 0};
    int _listSlot = -1;  // place in SpriteRendererList while enabled
};

}  // namespace engine
