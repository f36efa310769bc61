#pragma once
// A sprite (or a plain colour when there is none) drawn over the node's rectangle.
// Types: Simple stretches the sprite; Sliced keeps the sprite's nine-slice borders at
// their size in pixels (one canvas unit per sprite pixel) and stretches the middle;
// Filled shows the left FillAmount of the sprite (a horizontal bar).
//
// Templates name the sprite by asset address ("SpriteAddress"); the asset subsystem
// installs the loader that turns an address into a sprite, possibly frames later.
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

class Image : public Graphic {
public:
    ImageType Type = ImageType::Simple;
    std::string SpriteAddress;

    using SpriteLoader = std::function<void(Image& image, const std::string& address)>;
    // Called at Awake for every image whose template gave an address.
    static void SetSpriteLoader(SpriteLoader loader);

    static void Reflect(ClassBuilder<Image>& c);

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    // Sizes the rectangle to the sprite's pixels, collapsing stretched anchors to their
    // minimum; nothing without a sprite.
    void SetNativeSize();

    void Awake() override;
    void Populate(std::vector<UiQuad>& out) override;

private:
    void PopulateSliced(std::vector<UiQuad>& out, const engine::Rect& r, Color tint, const float uv[4]);
    // u0, v0, u1, v1 of the sprite in its texture.
    void SpriteUv(float uv[4]) const;

    SpritePtr _sprite;
    float _fillAmount = 1;
};

}  // namespace engine::ui
