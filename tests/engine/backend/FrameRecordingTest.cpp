/*
 * Writes a small UI scene to a recording file and loads it back, comparing the result field by
 * field with the frame the renderer still holds. A second test damages a good file at computed
 * byte offsets and expects Load to refuse each variant with an error text. Both start from Scene,
 * whose producer feeds the shared renderer, and both rely on no other frame being prepared between
 * recording and comparing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/FrameRecording.h"
#include "engine/backend/headless/RenderAutomation.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Fills the texture with bytes that vary from one to the next, so that shifted or truncated pixel
// data would not compare equal. Smooth is set on the stored texture after Create.
TextureId Checker(int side, bool smooth) {
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37) ^ (i >> 5));
    TextureId id = TextureStore::Instance().Create(side, side, std::move(px));
    TextureStore::Instance().GetMutable(id)->Smooth = smooth;
    return id;
}

// Two textures, an untextured quad and a clipped one: every field the file carries.
struct Scene {
    TextureId A = Checker(8, false), B = Checker(4, true);
    Scene() {
        Renderer::Instance().SetClearColor({0.25f, 0.5f, 0.75f, 1});
        // The ids are captured by value, so the producer does not depend on the Scene that
        // registered it still being there.
        Renderer::Instance().AddProducer(RenderPass::Ui, [a = A, b = B](DrawList& list) {
            const int clip = list.AddClip({10, 20, 100, 50});
            list.AddRect(a, {DrawLayer::Ui, 0}, {0, 0, 64, 64}, {0, 0, 1, 1}, Color::White());
            list.AddRect(b, {DrawLayer::Ui, 1}, {30, 30, 40, 40}, {0, 0, 0.5f, 0.5f}, {1, 0, 0, 0.5f}, clip);
            list.AddRect({}, {DrawLayer::Ui, 2}, {100, 100, 10, 10}, {0, 0, 1, 1}, {0, 1, 0, 1});
        });
    }
};

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before Load opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

bool SameVertices(const std::vector<BatchVertex>& x, const std::vector<BatchVertex>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(BatchVertex)) == 0;
}

}  // namespace

TEST(FrameRecording, TheScriptCommandWritesTheFrameAsPreparedWithItsTextures) {
    Scene scene;
    TempDir dir("tankgame-frame-");
    const std::string path = (dir.Root() / "f.frame").string();
    auto commands = RenderAutomation::Commands();
    auto record = std::find_if(commands.begin(), commands.end(), [](auto& c) { return c.Name == "record_frame"; });
    ASSERT_NE(record, commands.end());
    // Run returns an error text, or nullopt when it worked; a missing file name and a zero width
    // are both refused.
    EXPECT_EQ(record->Run(nlohmann::json{{"cmd", "record_frame"}}), "record_frame needs a \"file\"");
    EXPECT_TRUE(record->Run(nlohmann::json{{"cmd", "record_frame"}, {"file", path}, {"width", 0}}));
    ASSERT_EQ(record->Run(nlohmann::json{{"cmd", "record_frame"}, {"file", path}, {"width", 320}, {"height", 200}}),
              std::nullopt);

    const RenderFrame& drawn = Renderer::Instance().Frame();
    std::string error;
    std::optional<RecordedFrame> got = FrameRecording::Load(path, &error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->Frame.List.TargetWidth, 320);
    EXPECT_EQ(got->Frame.List.TargetHeight, 200);
    EXPECT_EQ(got->Frame.List.ClearColor, (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(got->Frame.List.Clips, drawn.List.Clips);
    EXPECT_TRUE(SameVertices(got->Frame.Vertices, drawn.Vertices));
    EXPECT_EQ(got->Frame.Indices, drawn.Indices);
    ASSERT_EQ(got->Frame.Batches.size(), drawn.Batches.size());
    for (size_t i = 0; i < drawn.Batches.size(); ++i) {
        const DrawBatch &x = got->Frame.Batches[i], &y = drawn.Batches[i];
        EXPECT_EQ(x.Texture, y.Texture);
        EXPECT_EQ(x.Clip, y.Clip);
        EXPECT_EQ(x.FirstVertex, y.FirstVertex);
        EXPECT_EQ(x.IndexCount, y.IndexCount);
    }
    // The untextured quad adds no entry. The ids in the file are those of the live store, which
    // makes the lookup below possible.
    ASSERT_EQ(got->Textures.size(), 2u);
    for (const RecordedTexture& t : got->Textures) {
        const TextureData* original = TextureStore::Instance().Get(TextureId{t.Id});
        ASSERT_TRUE(original);
        EXPECT_EQ(t.Data.Rgba, original->Rgba);
        EXPECT_EQ(t.Data.Smooth, original->Smooth);
    }
}

TEST(FrameRecording, ADamagedRecordingIsRefused) {
    Scene scene;
    TempDir dir("tankgame-frame-");
    const auto path = dir.Root() / "f.frame";
    ASSERT_EQ(RenderAutomation::RecordFrame(path.string(), 320, 200), std::nullopt);
    const std::vector<uint8_t> good = ReadAll(path);
    // Guards the offsets below, which are counted back from the end in unsigned arithmetic.
    ASSERT_GT(good.size(), 100u);
    // The batches are the file's last records: 24 bytes each (texture, clip, four counts).
    const size_t lastBatch = good.size() - 24;
    // The indices come just before the batches and their count; batches may share one run
    // of indices, so the one damaged is the last the last batch reads.
    const RenderFrame& recorded = Renderer::Instance().Frame();
    const DrawBatch& last = recorded.Batches.back();
    const size_t indicesEnd = good.size() - 24 * recorded.Batches.size() - 4;
    // With 18 indices and a last batch of FirstIndex 12 and IndexCount 6, its last index is number
    // 17, so the offset is 4 * (18 - 17) = 4 bytes before indicesEnd.
    const size_t lastIndex = indicesEnd - 4 * (recorded.Indices.size() - static_cast<size_t>(last.FirstIndex + last.IndexCount - 1));
    // The file holds integers as 4 bytes, lowest byte first; writing them by shifts does not
    // depend on the machine's byte order.
    auto setI32 = [](std::vector<uint8_t>& b, size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    };
    // Offsets 4 and 8 hit the version and the width in the header. Within the last batch, 0 is the
    // texture, 4 the clip, 8 the first of the four counts and 20 the last. An index equal to
    // VertexCount is the first one out of range, as valid ones run from 0 to VertexCount - 1.
    const std::pair<const char*, std::function<void(std::vector<uint8_t>&)>> cases[] = {
        {"not one", [](auto& b) { b[0] = 'X'; }},
        {"other version", [&](auto& b) { setI32(b, 4, 9); }},
        {"cut short", [](auto& b) { b.resize(b.size() - 3); }},
        {"bytes past the end", [](auto& b) { b.push_back(1); }},
        {"zero width", [&](auto& b) { setI32(b, 8, 0); }},
        {"unknown texture", [&](auto& b) { setI32(b, lastBatch, 999999); }},
        {"clip past the clips", [&](auto& b) { setI32(b, lastBatch + 4, 7); }},
        {"vertices past the array", [&](auto& b) { setI32(b, lastBatch + 8, 1 << 20); }},
        {"indices past the array", [&](auto& b) { setI32(b, lastBatch + 20, 1 << 20); }},
        {"an index past its vertices", [&](auto& b) { setI32(b, lastIndex, last.VertexCount); }},
    };
    for (const auto& [what, damage] : cases) {
        // Damage starts from the good bytes each time, so a refusal is due to that one change
        // alone.
        std::vector<uint8_t> bytes = good;
        damage(bytes);
        WriteAll(path, bytes);
        std::string error;
        EXPECT_FALSE(FrameRecording::Load(path.string(), &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    // A caller may pass null for the error; a missing file then just yields no recording.
    EXPECT_FALSE(FrameRecording::Load((dir.Root() / "none").string(), nullptr));
}
