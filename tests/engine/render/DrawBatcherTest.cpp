#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "engine/render/DrawBatcher.h"

using namespace engine;

namespace {

struct Quad {
    uint32_t Texture;
    int Layer, Order;
    float Tag;  // the x of every corner, so the test can follow the quad through the sort
    int Clip = -1;
};

void Add(DrawList& list, std::initializer_list<Quad> quads) {
    for (const Quad& q : quads) {
        DrawVertex corners[4];
        for (DrawVertex& c : corners) c.Position = {q.Tag, 0};
        list.AddQuad(TextureId{q.Texture}, {q.Layer, q.Order}, q.Clip, corners);
    }
}

std::vector<float> QuadTags(const RenderFrame& f) {
    std::vector<float> tags;
    for (size_t i = 0; i < f.Vertices.size(); i += 4) tags.push_back(f.Vertices[i].X);
    return tags;
}

}  // namespace

TEST(DrawBatcher, SortsByLayerThenOrderThenTextureAndKeepsSubmissionOrderOnTies) {
    RenderFrame f;
    Add(f.List, {{2, 1000, 0, 1}, {1, 0, 5, 2}, {2, 0, 5, 3}, {1, 0, 5, 4}, {3, 0, -2, 5}, {1, -10, 100, 6}});
    DrawBatcher::Build(f);
    EXPECT_EQ(QuadTags(f), (std::vector<float>{6, 5, 2, 4, 3, 1}));
    // Runs of one texture merge: tex1 | tex3 | tex1 tex1 | tex2 | tex2 (another layer, same texture: merged).
    ASSERT_EQ(f.Batches.size(), 4u);
    EXPECT_EQ(f.Batches[2].VertexCount, 8);
    EXPECT_EQ(f.Batches[3].VertexCount, 8);
    EXPECT_EQ(f.Stats.Batches, 4);
    EXPECT_EQ(f.Stats.TextureSwitches, 3);
    EXPECT_EQ(f.Stats.Quads, 6);
}

TEST(DrawBatcher, ClipChangesSplitBatchesAndIndicesStayInsideTheirBatch) {
    RenderFrame f;
    f.List.Clips = {{0, 0, 10, 10}};
    Add(f.List, {{1, 0, 0, 1}, {1, 0, 1, 2, 0}, {1, 0, 2, 3, 0}, {1, 0, 3, 4, 7}});
    DrawBatcher::Build(f);
    // An out-of-range clip index reads as no clip, so it joins nothing it should not.
    ASSERT_EQ(f.Batches.size(), 3u);
    EXPECT_EQ(f.Batches[0].Clip, -1);
    EXPECT_EQ(f.Batches[1].Clip, 0);
    EXPECT_EQ(f.Batches[1].VertexCount, 8);
    EXPECT_EQ(f.Batches[2].Clip, -1);
    EXPECT_EQ(f.Stats.TextureSwitches, 0);
    for (const DrawBatch& b : f.Batches) {
        ASSERT_EQ(b.IndexCount, b.VertexCount / 4 * 6);
        for (int i = 0; i < b.IndexCount; ++i) {
            int idx = f.Indices[b.FirstIndex + i];
            EXPECT_GE(idx, 0);
            EXPECT_LT(idx, b.VertexCount);
        }
    }
}

TEST(DrawBatcher, ConvertsColoursAndClampsTextureCoordinates) {
    RenderFrame f;
    DrawVertex corners[4];
    corners[0].Tint = {1, 0.5f, 0, 2};
    corners[0].Uv = {-0.0001f, 1.0001f};
    f.List.AddQuad(TextureId{1}, {}, -1, corners);
    DrawBatcher::Build(f);
    const BatchVertex& v = f.Vertices[0];
    EXPECT_EQ(v.R, 255);
    EXPECT_EQ(v.G, 128);
    EXPECT_EQ(v.B, 0);
    EXPECT_EQ(v.A, 255);
    EXPECT_EQ(v.U, 0.0f);
    EXPECT_EQ(v.V, 1.0f);
}

TEST(DrawBatcher, EmptyListMakesNoBatch) {
    RenderFrame f;
    DrawBatcher::Build(f);
    EXPECT_TRUE(f.Batches.empty());
    EXPECT_EQ(f.Stats.Quads, 0);
}

// Many distinct keys (more than the key table starts with), the extremes of each field,
// and long runs of one key broken by others: the order is std::stable_sort's, frame after
// frame as the key table is reused.
TEST(DrawBatcher, ManyKeysSortAsAStableSortDoes) {
    const int32_t values[] = {INT_MIN, -1000, -1, 0, 1, 999, 1000, INT_MAX};
    std::mt19937 rng(3);
    RenderFrame f;
    for (int frame = 0; frame < 3; ++frame) {
        f.List.Clear();
        std::vector<Quad> want;
        for (int i = 0; i < 3000; ++i) {
            const bool run = i % 50 < 20;  // a stretch of one key, as a text's glyphs are
            const uint32_t texture = run ? 7 : (rng() % 2 ? 0xFFFFFFFFu : rng() % 40);
            const int32_t layer = run ? 0 : values[rng() % 8];
            // Near-equal orders, held at INT_MAX rather than wrapped past it.
            const int64_t order = run ? 3 : int64_t{values[rng() % 8]} + static_cast<int64_t>(rng() % 3);
            want.push_back({texture, layer, static_cast<int32_t>(std::min<int64_t>(order, INT_MAX)), static_cast<float>(i)});
            Add(f.List, {want.back()});
        }
        std::stable_sort(want.begin(), want.end(), [](const Quad& a, const Quad& b) {
            if (a.Layer != b.Layer) return a.Layer < b.Layer;
            if (a.Order != b.Order) return a.Order < b.Order;
            return a.Texture < b.Texture;
        });
        DrawBatcher::Build(f);
        std::vector<float> wantTags;
        for (const Quad& q : want) wantTags.push_back(q.Tag);
        ASSERT_EQ(QuadTags(f), wantTags) << "frame " << frame;
    }
}

TEST(DrawBatcher, ANotANumberTintReadsAsZeroAndTheOtherChannelsStand) {
    RenderFrame f;
    DrawVertex corners[4];
    corners[1].Tint = {NAN, -0.5f, 0.2f, INFINITY};
    f.List.AddQuad(TextureId{1}, {}, -1, corners);
    DrawBatcher::Build(f);
    const BatchVertex& v = f.Vertices[1];
    EXPECT_EQ(v.R, 0);
    EXPECT_EQ(v.G, 0);
    EXPECT_EQ(v.B, 51);
    EXPECT_EQ(v.A, 255);
}
