// The renderer's world pass against a plain reference on a mixed crowd: every corner of
// every sprite and glyph projected one by one through WorldView::ToTarget, culled after
// projection, and the quads put in order with std::stable_sort. The renderer takes
// shortcuts (shared depths, shared coordinates, a counting sort); the frame it hands over
// must be the reference's to the bit: order, culling, positions, colours, texture
// coordinates and batches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldText.h"
#include "engine/render/WorldView.h"

using namespace engine;

namespace {

constexpr int ViewW = 1280, ViewH = 720;

// A quad as the reference builds it: float corners, converted only when compared.
struct RefQuad {
    TextureId Texture;
    SortKey Key;
    // Top left, top right, bottom right, bottom left; the texture coordinates and the index
    // pattern of the batches rely on this order.
    DrawVertex Corners[4];
};

// Widens lo and hi without resetting them, so a text can gather all its glyphs in one box. Callers
// start from an inverted box of 1e30 and -1e30, which the first point replaces.
void Bounds(const Vec2 (&p)[4], Vec2& lo, Vec2& hi) {
    for (const Vec2& v : p) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
}

// Appends the body quad and, for an outlined sprite, four shifted copies after it. A renderer
// without a sprite, or one whose body misses the view, adds nothing.
void ReferenceSprite(const SpriteRenderer& r, const WorldView& view, std::vector<RefQuad>& out) {
    const Sprite* sprite = r.GetSprite().get();
    const Node* node = r.GetNode();
    if (!sprite) return;
    const Vec3 position = node->Position(), scale = node->LossyScale();
    const Quat rotation = node->Rotation();
    const Vec2 size = sprite->WorldSize();
    // The pivot is a fraction of the size, measured from the lower left: a pivot x of 0.2 puts the
    // left edge 0.2 widths before the node and the right edge 0.8 widths after it.
    const float left = -sprite->Pivot.x * size.x, right = left + size.x;
    const float bottom = -sprite->Pivot.y * size.y, top = bottom + size.y;
    const Vec3 local[4] = {{left, 0, top}, {right, 0, top}, {right, 0, bottom}, {left, 0, bottom}};
    Vec2 p[4], lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // An identity rotation leaves the offset out of the quaternion product altogether. The results
    // are compared bit for bit, so even the rounding of that product would matter.
    const bool upright = rotation == Quat::Identity();
    for (int k = 0; k < 4; ++k) {
        const Vec3 offset = Vec3::Scale(local[k], scale);
        p[k] = view.ToTarget(position + (upright ? offset : rotation * offset));
    }
    Bounds(p, lo, hi);
    // The box holds the body's corners only. Outline copies reach one source pixel further but do
    // not widen it, so body and outline are kept or dropped together.
    if (!view.Overlaps(lo, hi)) return;
    const TextureData* texture = TextureStore::Instance().Get(sprite->Texture);
    // Multiplying by a reciprocal can round differently from dividing, and the coordinates must
    // match to the last bit. For the part sprite on the 48-pixel texture, u0 is 2/48 and u1 is
    // 11/48.
    const float iw = 1.0f / static_cast<float>(texture->Width), ih = 1.0f / static_cast<float>(texture->Height);
    float u0 = sprite->Pixels.x * iw, u1 = (sprite->Pixels.x + sprite->Pixels.width) * iw;
    float v0 = sprite->Pixels.y * ih, v1 = (sprite->Pixels.y + sprite->Pixels.height) * ih;
    // A flip swaps texture coordinates and leaves the corners where they are, so it combines
    // freely with a negative scale.
    if (r.FlipX()) std::swap(u0, u1);
    if (r.FlipY()) std::swap(v0, v1);
    RefQuad body;
    body.Texture = sprite->Texture;
    body.Key = {DrawLayer::World + r.SortingLayer(), r.SortingOrder()};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int k = 0; k < 4; ++k) body.Corners[k] = {p[k], r.GetColor(), uv[k]};
    out.push_back(body);
    const TextureId white = TextureStore::Instance().WhiteOf(sprite->Texture);
    // Only the quad already pushed changes its texture; its colour and coordinates stay. The
    // outline copies below start from the unchanged body and set their own texture.
    if (r.HitFlash() > 0) out.back().Texture = white;
    const Color rim = r.Outline();
    if (rim.a <= 0) return;
    // One source pixel in target space, taken along the sprite's own projected edges so that it
    // follows rotation, mirroring and scale. A sprite 9 pixels wide that covers 90 target pixels
    // gives a step of 10.
    const Vec2 right1 = (p[1] - p[0]) * (1.0f / sprite->Pixels.width);
    const Vec2 down1 = (p[3] - p[0]) * (1.0f / sprite->Pixels.height);
    for (Vec2 offset : {right1, right1 * -1.0f, down1, down1 * -1.0f}) {
        RefQuad q = body;
        q.Texture = white;
        // One order lower puts the outline under its own body. It also ties with other sprites of
        // that order, where the texture id decides.
        q.Key.Order -= 1;
        for (DrawVertex& v : q.Corners) {
            v.Position = v.Position + offset;
            // The outline fades with the sprite: a rim alpha of 0.5 on a body alpha of 0.5 gives
            // 0.25.
            v.Tint = {rim.r, rim.g, rim.b, rim.a * body.Corners[0].Tint.a};
        }
        out.push_back(q);
    }
}

// Builds all quads of a text in a local list first, because culling is decided once for the whole
// text and not glyph by glyph.
void ReferenceText(WorldText& t, const WorldView& view, std::vector<RefQuad>& out) {
    const Node* node = t.GetNode();
    if (t.Text().empty()) return;
    const TextLayout& layout = t.Layout();
    const TextStyle& style = t.Style();
    // A box size of zero or less means no fixed box, and alignment then uses the measured layout.
    const float boxW = style.BoxWidth > 0 ? style.BoxWidth : layout.Size.x;
    const float boxH = style.BoxHeight > 0 ? style.BoxHeight : layout.Size.y;
    // The point of the box that sits on the node. With a centred box 2 wide, ax is 1 and a corner
    // at layout x 0.5 lands at -0.5 before scaling.
    const float ax = style.Align == TextAlign::Left ? 0 : style.Align == TextAlign::Center ? boxW * 0.5f : boxW;
    const float ay = style.VAlign == TextVAlign::Top ? 0 : style.VAlign == TextVAlign::Middle ? boxH * 0.5f : boxH;
    const Vec3 position = node->Position(), scale = node->LossyScale();
    const Quat rotation = node->Rotation();
    const bool upright = rotation == Quat::Identity();
    std::vector<RefQuad> quads;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto emit = [&](const TextChar& c, Color tint, Vec2 offset) {
        RefQuad q;
        q.Texture = c.Texture;
        q.Key = {DrawLayer::WorldText, t.SortingOrder()};
        Vec2 p[4];
        for (int k = 0; k < 4; ++k) {
            // Layout y runs down while world z runs up the screen, hence ay minus y. The outline
            // offset is added before scaling, so its width grows with the node.
            const Vec3 local{(c.Corners[k].x - ax + offset.x) * scale.x, 0, (ay - c.Corners[k].y + offset.y) * scale.z};
            p[k] = view.ToTarget(position + (upright ? local : rotation * local));
            q.Corners[k] = {p[k], tint, c.Uv[k]};
        }
        Bounds(p, lo, hi);
        quads.push_back(q);
    };
    const std::vector<TextChar>& chars = t.DisplayChars();
    // Every outline copy of the text comes before its first glyph. Layer and order are the same
    // for all of them, so among quads of one texture the stable sort keeps the glyphs on top.
    if (t.Outline > 0)
        for (const TextChar& c : chars) {
            if (!c.Visible) continue;
            Color tint = t.OutlineColor;
            tint.a *= c.Tint.a;
            for (Vec2 d : OutlineOffsets) emit(c, tint, d * t.Outline);
        }
    for (const TextChar& c : chars)
        if (c.Visible) emit(c, c.Tint, {});
    // The box covers outline copies too. Once it overlaps the view, all quads are kept, even those
    // that lie outside.
    if (!quads.empty() && view.Overlaps(lo, hi)) out.insert(out.end(), quads.begin(), quads.end());
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 and so 128, while the crowd's alphas up to
// 1.2 end at 255.
uint8_t Byte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

float Unit(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Stricter than comparing floats: 0.0 and -0.0 differ here. Any padding in the compared type would
// count as well.
bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Converts a float corner to the form the renderer hands over: position untouched, tint packed to
// bytes, texture coordinates clamped to 0..1.
BatchVertex Expected(const DrawVertex& v) {
    return {v.Position.x, v.Position.y, Byte(v.Tint.r), Byte(v.Tint.g), Byte(v.Tint.b), Byte(v.Tint.a),
            Unit(v.Uv.x),  Unit(v.Uv.y)};
}

// Supplies six sprites on three textures: for each texture one over the whole of it and one over a
// 9 x 7 part with an off-centre pivot. Sharing textures gives the sort ties to keep and the
// batches runs to merge.
class WorldDrawReference : public testing::Test {
protected:
    void SetUp() override {
        std::mt19937 rng(20261226);
        for (int size : {16, 48, 30}) {
            std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
            for (uint8_t& b : px) b = static_cast<uint8_t>(rng());
            const TextureId id = TextureStore::Instance().Create(size, size, std::move(px));
            _sprites.push_back(Sprite::Create(id));
            _sprites.push_back(Sprite::Create(id, Rect{2, 3, 9, 7}, "part", {0.2f, 0.9f}));
        }
    }
    std::vector<SpritePtr> _sprites;
};

}  // namespace

TEST_F(WorldDrawReference, AMixedCrowdDrawsExactlyAsCornerByCornerProjectionAndAStableSort) {
    ASSERT_TRUE(Font::Default()) << "the shipped font is missing: " << Font::DefaultPath();
    // The standard fixes the numbers of mt19937 but not how uniform_real_distribution maps them,
    // so the crowd can differ between standard libraries. The checks on drawn and culled counts
    // are therefore loose lower bounds.
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    // Spread over the view and well past it, so sprites and numbers fall inside, across
    // each edge and outside; a few lift off the ground to another depth.
    for (int i = 0; i < 600; ++i) {
        Node* node = Node::Create("s");
        node->SetPosition({uniform(-5, 5), chance(0.1f) ? uniform(-2, 2) : 0.0f, uniform(-3, 3)});
        if (chance(0.2f)) node->SetEulerAngles({0, uniform(-180, 180), 0});
        // A negative x scale mirrors the sprite, so its first corner is no longer the leftmost.
        if (chance(0.3f)) node->SetLocalScale({uniform(-2, 2), 1, uniform(0.2f, 3)});
        auto* r = node->AddComponent<SpriteRenderer>();
        r->SetSprite(_sprites[rng() % _sprites.size()]);
        // Orders run from -2 to 2. The cast comes before the subtraction because rng() is unsigned
        // and 0 - 2 would wrap.
        r->SetSortingOrder(static_cast<int>(rng() % 5) - 2);
        r->SetSortingLayer(chance(0.2f) ? 1 : 0);
        r->SetFlipX(chance(0.3f));
        r->SetFlipY(chance(0.1f));
        r->SetColor({uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0, 1.2f)});
        if (chance(0.1f)) r->SetOutline({1, 0.2f, 0, uniform(0.1f, 1)});
        if (chance(0.1f)) r->SetHitFlash(1);
    }
    for (int i = 0; i < 120; ++i) {
        Node* node = Node::Create("t");
        node->SetPosition({uniform(-5, 5), chance(0.1f) ? 1.5f : 0.0f, uniform(-3, 3)});
        if (chance(0.15f)) node->SetEulerAngles({0, uniform(-90, 90), 0});
        const float s = uniform(0.3f, 2);
        node->SetLocalScale({s, s, s});
        auto* text = node->AddComponent<WorldText>();
        text->SetText(std::to_string(rng() % 100000) + (chance(0.2f) ? " 7" : ""));
        text->SetColor({uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0, 1)});
        text->SetSortingOrder(static_cast<int>(rng() % 3));
        if (chance(0.6f)) text->Outline = uniform(0.005f, 0.05f);
        // An effect moves single corners: glyphs that are no longer axis-aligned.
        if (chance(0.3f))
            for (TextChar& c : text->DisplayChars()) c.Corners[rng() % 4].x += uniform(-0.05f, 0.05f);
    }

    const RenderFrame& frame = Renderer::Instance().Prepare(ViewW, ViewH);
    const WorldView view = WorldView::FromMainCamera(ViewW, ViewH);
    std::vector<RefQuad> want;
    // Sprites first, then texts, each in the order of its Enabled() list: the quads are compared
    // index by index before sorting, so the sequence itself is part of the check.
    for (SpriteRenderer* r : SpriteRenderer::Enabled()) ReferenceSprite(*r, view, want);
    for (WorldText* t : WorldText::Enabled()) ReferenceText(*t, view, want);

    // The fixture means something only if it both draws and culls plenty of each kind.
    const int drawnTexts = static_cast<int>(std::count_if(want.begin(), want.end(), [](const RefQuad& q) {
        return q.Key.Layer == DrawLayer::WorldText;
    }));
    EXPECT_GT(drawnTexts, 200);
    EXPECT_GT(static_cast<int>(want.size()) - drawnTexts, 150);
    EXPECT_GT(frame.Stats.Culled, 150);

    // Has to stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(frame.List.Quads.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const DrawQuad& got = frame.List.Quads[i];
        ASSERT_EQ(got.Texture, want[i].Texture) << "quad " << i;
        ASSERT_EQ(got.Key, want[i].Key) << "quad " << i;
        ASSERT_EQ(got.Clip, -1) << "quad " << i;
        for (int c = 0; c < 4; ++c) {
            const BatchVertex expected = Expected(want[i].Corners[c]);
            ASSERT_TRUE(SameBits(&frame.List.Corners(i)[c], &expected, sizeof expected)) << "quad " << i;
        }
    }

    // Sorts indices and leaves the quads in place. Ties keep submission order, which the
    // renderer's counting sort must reproduce.
    std::vector<size_t> order(want.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const RefQuad &x = want[a], &y = want[b];
        if (x.Key.Layer != y.Key.Layer) return x.Key.Layer < y.Key.Layer;
        if (x.Key.Order != y.Key.Order) return x.Key.Order < y.Key.Order;
        // Texture comes last, so it groups quads only within one layer and order and never
        // overrides them.
        return x.Texture.Value < y.Texture.Value;
    });
    ASSERT_EQ(frame.Vertices.size(), want.size() * 4);
    std::vector<DrawBatch> batches;
    for (size_t k = 0; k < order.size(); ++k) {
        const RefQuad& q = want[order[k]];
        // Only a texture change opens a batch; a change of layer or order does not. Sorted
        // textures A, A, B, A give three batches, starting at vertices 0, 8 and 12.
        if (k == 0 || q.Texture != want[order[k - 1]].Texture) {
            DrawBatch& b = batches.emplace_back();
            b.Texture = q.Texture;
            b.FirstVertex = static_cast<int>(k * 4);
        }
        batches.back().VertexCount += 4;
        batches.back().IndexCount += 6;
        for (int c = 0; c < 4; ++c) {
            const BatchVertex expected = Expected(q.Corners[c]);
            ASSERT_TRUE(SameBits(&frame.Vertices[k * 4 + c], &expected, sizeof expected)) << "vertex " << k * 4 + c;
        }
    }
    ASSERT_EQ(frame.Batches.size(), batches.size());
    for (size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch &got = frame.Batches[i], &b = batches[i];
        EXPECT_EQ(got.Texture, b.Texture) << "batch " << i;
        EXPECT_EQ(got.Clip, -1) << "batch " << i;
        EXPECT_EQ(got.FirstVertex, b.FirstVertex) << "batch " << i;
        EXPECT_EQ(got.VertexCount, b.VertexCount) << "batch " << i;
        ASSERT_EQ(got.IndexCount, b.IndexCount) << "batch " << i;
        // Two triangles a quad, counted from the batch's first vertex.
        for (int k = 0; k < b.IndexCount; ++k) {
            // Index 7 belongs to the second quad: 7 / 6 * 4 is 4, plus corner[1], which makes 5.
            const int quad = k / 6 * 4, corner[6] = {0, 1, 2, 0, 2, 3};
            ASSERT_EQ(frame.Indices[static_cast<size_t>(got.FirstIndex + k)], quad + corner[k % 6]) << "batch " << i;
        }
    }
    EXPECT_EQ(frame.Stats.Batches, static_cast<int>(batches.size()));
}
