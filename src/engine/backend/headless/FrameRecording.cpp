/*
 * Turns a prepared frame into one flat byte buffer and back, so that a drawn frame can be stored
 * and replayed. Save appends everything to a Writer in memory and touches the disk last. Load
 * reads the whole file, walks it with a Reader in the same field order, and lets Consistent check
 * the references between the arrays before it returns the result. The two mirror each other field
 * by field, so a change to one needs the same change in the other.
 */
#include "engine/backend/headless/FrameRecording.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/assets/PackedTexture.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {

constexpr char Magic[4] = {'T', 'G', 'F', 'R'};
// Load refuses a file that carries another number, so raise this whenever the order, width or
// meaning of a field changes.
constexpr uint32_t Version = 1;
// Far above any frame the game makes, low enough that a damaged count cannot ask for
// gigabytes.
constexpr uint32_t MaxItems = 1u << 24;

// Vertices are copied as raw memory in both directions, so another field size or padding would
// shift everything that follows them in the file.
static_assert(sizeof(BatchVertex) == 20, "the file stores vertices as SDL lays them out");

class Writer {
public:
    // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) Bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // Stores the bit pattern, not a rounded text form, so a float comes back bit for bit.
    void F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Raw(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        Bytes.insert(Bytes.end(), p, p + size);
    }
    std::vector<uint8_t> Bytes;
};

// A cursor over the file's bytes. Each read compares the bytes left with what it needs before
// moving, so _at never passes the end and the subtraction size() - _at cannot wrap around.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
    bool U32(uint32_t& v) {
        if (_bytes.size() - _at < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(_bytes[_at + i]) << (8 * i);
        _at += 4;
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool F32(float& f) {
        uint32_t v;
        if (!U32(v)) return false;
        std::memcpy(&f, &v, 4);
        return true;
    }
    bool Count(uint32_t& n) { return U32(n) && n <= MaxItems; }
    // The pointer leads into the caller's buffer, not a copy, so it lasts only as long as that
    // buffer. Null means fewer than `size` bytes are left, and the position then stays where it
    // was.
    const uint8_t* Take(size_t size) {
        if (_bytes.size() - _at < size) return nullptr;
        const uint8_t* p = _bytes.data() + _at;
        _at += size;
        return p;
    }
    bool AtEnd() const { return _at == _bytes.size(); }

private:
    const std::vector<uint8_t>& _bytes;
    size_t _at = 0;
};

// Lets Load set the reason and return empty in one statement; a caller that passes no error string
// just gets the empty result.
std::optional<RecordedFrame> Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

// Every batch inside the arrays, its indices inside its own vertices, its clip and
// texture known.
bool Consistent(const RecordedFrame& r) {
    const RenderFrame& f = r.Frame;
    std::set<uint32_t> ids;
    for (const RecordedTexture& t : r.Textures) ids.insert(t.Id);
    for (const DrawBatch& b : f.Batches) {
        // Signs are checked first because the casts below would turn a negative start into a huge
        // size_t.
        if (b.FirstVertex < 0 || b.VertexCount < 0 || b.FirstIndex < 0 || b.IndexCount < 0) return false;
        if (static_cast<size_t>(b.FirstVertex) + b.VertexCount > f.Vertices.size()) return false;
        if (static_cast<size_t>(b.FirstIndex) + b.IndexCount > f.Indices.size()) return false;
        // -1 is accepted as a batch without a clip rectangle; other values must be positions in
        // Clips.
        if (b.Clip < -1 || b.Clip >= static_cast<int>(f.List.Clips.size())) return false;
        if (b.Texture && !ids.count(b.Texture.Value)) return false;
        for (int i = 0; i < b.IndexCount; ++i) {
            // Indices count from the batch's own first vertex: with FirstVertex 8 and VertexCount
            // 4 the valid ones are 0 to 3, meaning vertices 8 to 11.
            const int index = f.Indices[static_cast<size_t>(b.FirstIndex + i)];
            if (index < 0 || index >= b.VertexCount) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> FrameRecording::Save(const RenderFrame& frame, const std::string& path) {
    Writer w;
    w.Raw(Magic, sizeof Magic);
    w.U32(Version);
    const DrawList& list = frame.List;
    w.I32(list.TargetWidth);
    w.I32(list.TargetHeight);
    for (float c : {list.ClearColor.r, list.ClearColor.g, list.ClearColor.b, list.ClearColor.a}) w.F32(c);
    // Each texture once, in order of first use, however many batches share it. Only ids the store
    // still holds get in, which is why the loop below may dereference Get's result directly.
    std::vector<uint32_t> ids;
    for (const DrawBatch& b : frame.Batches)
        if (b.Texture && TextureStore::Instance().Get(b.Texture) &&
            std::find(ids.begin(), ids.end(), b.Texture.Value) == ids.end())
            ids.push_back(b.Texture.Value);
    w.U32(static_cast<uint32_t>(ids.size()));
    for (uint32_t id : ids) {
        const TextureData& data = *TextureStore::Instance().Get(TextureId{id});
        std::vector<uint8_t> packed = PackedTexture::Pack(data.Width, data.Height, data.Rgba.data());
        // Nothing has been written yet at this point, so a failure here leaves an existing file at
        // `path` as it was.
        if (packed.empty()) return "cannot pack texture " + std::to_string(id);
        w.U32(id);
        w.U32(data.Smooth ? 1 : 0);
        w.U32(static_cast<uint32_t>(packed.size()));
        w.Raw(packed.data(), packed.size());
    }
    w.U32(static_cast<uint32_t>(list.Clips.size()));
    for (const ClipRect& c : list.Clips)
        for (int v : {c.X, c.Y, c.Width, c.Height}) w.I32(v);
    w.U32(static_cast<uint32_t>(frame.Vertices.size()));
    w.Raw(frame.Vertices.data(), frame.Vertices.size() * sizeof(BatchVertex));
    w.U32(static_cast<uint32_t>(frame.Indices.size()));
    for (int i : frame.Indices) w.I32(i);
    w.U32(static_cast<uint32_t>(frame.Batches.size()));
    for (const DrawBatch& b : frame.Batches) {
        // A batch whose texture was released draws nothing: recorded untextured and empty.
        const bool known = !b.Texture || std::find(ids.begin(), ids.end(), b.Texture.Value) != ids.end();
        w.U32(known ? b.Texture.Value : 0);
        for (int v : {b.Clip, b.FirstVertex, known ? b.VertexCount : 0, b.FirstIndex, known ? b.IndexCount : 0}) w.I32(v);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(w.Bytes.data()), static_cast<std::streamsize>(w.Bytes.size()));
    out.close();
    // Checked after close, which flushes, so this one test covers a failed open, a short write and
    // a failed flush.
    if (!out) return "cannot write " + path;
    return std::nullopt;
}

std::optional<RecordedFrame> FrameRecording::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot read " + path);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r(bytes);
    const uint8_t* magic = r.Take(sizeof Magic);
    uint32_t version = 0;
    // Take returns null for a file shorter than the four magic bytes, so that test has to come
    // before memcmp.
    if (!magic || std::memcmp(magic, Magic, sizeof Magic) != 0 || !r.U32(version))
        return Fail(error, path + " is not a recorded frame");
    if (version != Version) return Fail(error, path + " is a recorded frame of another version");
    const std::string damaged = path + " is damaged";
    RecordedFrame out;
    DrawList& list = out.Frame.List;
    Color& clear = list.ClearColor;
    uint32_t count = 0;
    if (!r.I32(list.TargetWidth) || !r.I32(list.TargetHeight) || list.TargetWidth < 1 || list.TargetHeight < 1 ||
        list.TargetWidth > 16384 || list.TargetHeight > 16384 || !r.F32(clear.r) || !r.F32(clear.g) ||
        !r.F32(clear.b) || !r.F32(clear.a) || !r.Count(count))
        return Fail(error, damaged);
    for (uint32_t i = 0; i < count; ++i) {
        RecordedTexture& t = out.Textures.emplace_back();
        uint32_t smooth = 0, size = 0;
        if (!r.U32(t.Id) || t.Id == 0 || !r.U32(smooth) || !r.U32(size)) return Fail(error, damaged);
        // The packed size has no limit of its own; Take refuses one larger than the rest of the
        // file.
        const uint8_t* packed = r.Take(size);
        std::string why;
        if (!packed || !PackedTexture::Unpack(packed, size, t.Data.Width, t.Data.Height, t.Data.Rgba, &why))
            return Fail(error, damaged + (why.empty() ? "" : ": " + why));
        t.Data.Smooth = smooth != 0;
    }
    if (!r.Count(count)) return Fail(error, damaged);
    list.Clips.resize(count);
    for (ClipRect& c : list.Clips)
        if (!r.I32(c.X) || !r.I32(c.Y) || !r.I32(c.Width) || !r.I32(c.Height)) return Fail(error, damaged);
    if (!r.Count(count)) return Fail(error, damaged);
    // Taking the bytes before the resize means a count larger than the file fails without
    // allocating the vertex array.
    const uint8_t* vertices = r.Take(static_cast<size_t>(count) * sizeof(BatchVertex));
    if (!vertices) return Fail(error, damaged);
    out.Frame.Vertices.resize(count);
    std::memcpy(out.Frame.Vertices.data(), vertices, static_cast<size_t>(count) * sizeof(BatchVertex));
    if (!r.Count(count)) return Fail(error, damaged);
    out.Frame.Indices.resize(count);
    for (int& i : out.Frame.Indices)
        if (!r.I32(i)) return Fail(error, damaged);
    if (!r.Count(count)) return Fail(error, damaged);
    out.Frame.Batches.resize(count);
    for (DrawBatch& b : out.Frame.Batches)
        if (!r.U32(b.Texture.Value) || !r.I32(b.Clip) || !r.I32(b.FirstVertex) || !r.I32(b.VertexCount) ||
            !r.I32(b.FirstIndex) || !r.I32(b.IndexCount))
            return Fail(error, damaged);
    // Leftover bytes count as damage too, since a file from Save ends exactly after its last
    // batch. Consistent runs last because it needs all arrays filled.
    if (!r.AtEnd() || !Consistent(out)) return Fail(error, damaged);
    // The statistics are not in the file and are rebuilt here, counting four vertices to a quad: 8
    // vertices give 2 quads.
    out.Frame.Stats.Batches = static_cast<int>(out.Frame.Batches.size());
    out.Frame.Stats.Quads = static_cast<int>(out.Frame.Vertices.size() / 4);
    return out;
}

}  // namespace engine
