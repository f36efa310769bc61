/*
 * Turns a sprite or a plain tint into quads over the node's rectangle. Awake hands a template's
 * address to the installed loader, and SetSprite stores the sprite whenever it arrives. Populate
 * works out the tint and texture coordinates anew on each call, then emits one quad, or up to nine
 * for a sliced sprite with borders.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/TestReset.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// A test reset empties the loader but keeps the object, so Awake must test it before calling.
Image::SpriteLoader& Loader() {
    static Image::SpriteLoader* loader = [] {
        auto* l = new Image::SpriteLoader;
        TestReset::Register([l] { *l = nullptr; });
        return l;
    }();
    return *loader;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void Image::SetSpriteLoader(SpriteLoader loader) { Loader() = std::move(loader); }

void Image::Reflect(ClassBuilder<Image>& c) {
    c.Base("Graphic")
        .Field("Type", &Image::Type)
        .Field("SpriteAddress", &Image::SpriteAddress)
        .Field("FillAmount", &Image::_fillAmount);
}

void Image::Awake() {
    // Reflection binds the field directly and so goes past the clamp in SetFillAmount.
    _fillAmount = Clamp01(_fillAmount);
    if (!SpriteAddress.empty() && Loader()) Loader()(*this, SpriteAddress);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rt = Rect();
    // With both anchors equal the parent adds nothing to the size, so the size delta set next is
    // the whole size.
    rt.SetAnchors(rt.AnchorMin(), rt.AnchorMin());
    rt.SetSizeDelta({_sprite->Pixels.width, _sprite->Pixels.height});
}

void Image::SpriteUv(float uv[4]) const {
    // The full texture is the fallback while there is no sprite, or its texture is not in the
    // store or has no size to divide by.
    uv[0] = 0, uv[1] = 0, uv[2] = 1, uv[3] = 1;
    if (!_sprite) return;
    const TextureData* tex = TextureStore::Instance().Get(_sprite->Texture);
    if (!tex || tex->Width <= 0 || tex->Height <= 0) return;
    const engine::Rect& px = _sprite->Pixels;
    // Pixels to fractions: x 64 and width 32 in a texture 256 wide give u from 0.25 to 0.375.
    uv[0] = px.x / tex->Width;
    uv[1] = px.y / tex->Height;
    uv[2] = (px.x + px.width) / tex->Width;
    uv[3] = (px.y + px.height) / tex->Height;
}

void Image::Populate(std::vector<UiQuad>& out) {
    engine::Rect r = Rect().LocalRect();
    Color tint = Multiply(Tint, StateTint());
    TextureId texture = _sprite ? _sprite->Texture : TextureId{};
    float uv[4];
    SpriteUv(uv);
    // A sliced image without a sprite or borders falls through to the single stretched quad.
    if (Type == ImageType::Sliced && _sprite && _sprite->HasBorder()) {
        PopulateSliced(out, r, tint, uv);
        return;
    }
    float x1 = r.x + r.width, u1 = uv[2];
    if (Type == ImageType::Filled) {
        if (_fillAmount <= 0) return;
        // Rectangle and texture are cut by the same fraction, so the sprite is cropped, not
        // squeezed: 0.25 of a 200 unit bar draws 50 units with the first quarter of the u range.
        x1 = r.x + r.width * _fillAmount;
        u1 = uv[0] + (uv[2] - uv[0]) * _fillAmount;
    }
    AppendRect(out, texture, tint, r.x, r.y, x1, r.y + r.height, uv[0], uv[1], u1, uv[3]);
}

// Nine quads: borders keep their pixel size; when the rectangle is smaller than two
// borders, both shrink in proportion so they meet instead of overlapping.
void Image::PopulateSliced(std::vector<UiQuad>& out, const engine::Rect& r, Color tint, const float uv[4]) {
    const Sprite& s = *_sprite;
    float left = s.BorderLeft, right = s.BorderRight, bottom = s.BorderBottom, top = s.BorderTop;
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and meet
        // exactly.
        float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // Texture step per sprite pixel; the floor of 1 keeps an empty sprite from dividing by zero.
    float du = (uv[2] - uv[0]) / std::max(1.0f, s.Pixels.width);
    float dv = (uv[3] - uv[1]) / std::max(1.0f, s.Pixels.height);
    // Uses the sprite's own borders, not the shrunk ones, so a squeezed border still shows all of
    // its art.
    const float us[4] = {uv[0], uv[0] + s.BorderLeft * du, uv[2] - s.BorderRight * du, uv[2]};
    // v runs top to bottom while y runs bottom to top.
    const float vs[4] = {uv[3], uv[3] - s.BorderBottom * dv, uv[1] + s.BorderTop * dv, uv[1]};
    // Source bands [from, to] per column and row. Borders that meet leave no middle to
    // stretch: the middle then stretches the last pixel of the near border (an empty
    // source rectangle draws nothing, or untextured, depending on the backend).
    float uBand[3][2] = {{us[0], us[1]}, {us[1], us[2]}, {us[2], us[3]}};
    float vBand[3][2] = {{vs[0], vs[1]}, {vs[1], vs[2]}, {vs[2], vs[3]}};
    // Half a pixel of tolerance absorbs float rounding in the subtraction.
    if (us[2] - us[1] < du * 0.5f) uBand[1][0] = us[1] - du, uBand[1][1] = us[1];
    if (vs[1] - vs[2] < dv * 0.5f) vBand[1][0] = vs[1] + dv, vBand[1][1] = vs[1];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Absent borders and a squeezed-out middle leave columns or rows without extent.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            // Row 0 is the bottom one and each vBand runs upwards, so its second value is the top
            // v that AppendRect wants first.
            AppendRect(out, s.Texture, tint, xs[col], ys[row], xs[col + 1], ys[row + 1], uBand[col][0], vBand[row][1],
                       uBand[col][1], vBand[row][0]);
        }
}

}  // namespace engine::ui
