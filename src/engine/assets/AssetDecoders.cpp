/*
 * Builds the object behind an asset address. Decode parses the address and picks a decoder by
 * kind, which reads the file and returns a DecodedAsset with Object set, or with Object null and
 * the reason in Error. Kinds built on other assets acquire them from the AssetStore: a sprite its
 * atlas or texture, an atlas its image, a controller its sprites, a template what its fields name.
 * The handles gathered on the way are kept in Dependencies. A missing dependency fails the asset,
 * except for a template, which is still built.
 */
#include "engine/assets/AssetDecoders.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AudioClipDecoder.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/RawAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextureAsset.h"
#include "engine/core/FileSource.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/AnimatorController.h"

namespace engine {
namespace {

// Moves the caller's result out, so out must not be used afterwards. Dependencies acquired before
// the failure stay in it and reach the caller with the error.
DecodedAsset Fail(DecodedAsset& out, std::string reason) {
    out.Object = nullptr;
    out.Error = std::move(reason);
    return std::move(out);
}

// A dependency's reason under a prefix; "" stays "" (reported when it first failed).
std::string Because(const std::string& prefix, const std::string& error) { return error.empty() ? "" : prefix + error; }

// error must not be null here or in ReadJson: it is written without a check. kind matters because
// it selects the fallback names that ResolveFile tries.
bool ReadAt(const std::string& path, AssetKind kind, std::vector<uint8_t>& bytes, std::string* error) {
    std::optional<std::string> file = AssetCatalog::ResolveFile(path, kind);
    if (!file) {
        *error = "no such file under " + AssetCatalog::Root();
        return false;
    }
    if (!AssetDecoders::ReadFile(*file, bytes)) {
        *error = "cannot read " + *file;
        return false;
    }
    return true;
}

bool ReadJson(const std::string& path, AssetKind kind, nlohmann::json& json, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadAt(path, kind, bytes, error)) return false;
    // Parsing with exceptions off gives a discarded value for bad input, which is tested next.
    json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) {
        *error = "not valid JSON";
        return false;
    }
    return true;
}

// A hold on another asset for the one being built; nullptr object on failure.
std::shared_ptr<const void> Depend(AssetStore& store, DecodedAsset& out, AssetKind kind, const std::string& address,
                                   std::string* error) {
    // The handle is recorded before the object is fetched, so whatever the decoder builds on that
    // object carries its hold along. The result is untyped: callers must cast it to the type that
    // belongs to the kind they asked for, and a kind without a case gives nullptr.
    AssetHandle h = store.TryAcquire(kind, address, error);
    if (!h) return nullptr;
    out.Dependencies.push_back(h);
    switch (kind) {
        case AssetKind::Texture: return store.Get<TextureAsset>(h);
        case AssetKind::Atlas: return store.Get<SpriteAtlas>(h);
        case AssetKind::Sprite: return store.Get<Sprite>(h);
        default: return nullptr;
    }
}

DecodedAsset DecodeTexture(const AssetAddress& a, const std::string& address) {
    DecodedAsset out;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadAt(a.Path, AssetKind::Texture, bytes, &error)) return Fail(out, error);
    ImageDecoder::Result image = ImageDecoder::Decode(bytes, address, &error);
    if (!image.Texture) return Fail(out, error);
    auto texture = std::make_shared<TextureAsset>();
    texture->Texture = image.Texture;
    texture->Width = image.Width;
    texture->Height = image.Height;
    // Set by this decoder alone. Sprites and atlases use the same texture through their dependency
    // and leave OwnedTexture as it was.
    out.OwnedTexture = image.Texture;
    out.Object = texture;
    return out;
}

DecodedAsset DecodeSprite(const AssetAddress& a, AssetStore& store) {
    DecodedAsset out;
    std::string error;
    // A sprite has two forms. With a sub name it is looked up in the atlas; without one, the path
    // is an image of its own. Parse removed "Assets/", so it is put back for the store.
    if (!a.SubName.empty()) {
        auto atlas = std::static_pointer_cast<const SpriteAtlas>(
            Depend(store, out, AssetKind::Atlas, "Assets/" + a.Path, &error));
        if (!atlas) return Fail(out, error);
        SpritePtr sprite = atlas->Find(a.SubName);
        if (!sprite) return Fail(out, "the atlas has no sprite '" + a.SubName + "'");
        // The sprite is the atlas's own object, not a copy, and the atlas stays listed as a
        // dependency.
        out.Object = sprite;
        return out;
    }
    auto texture = std::static_pointer_cast<const TextureAsset>(
        Depend(store, out, AssetKind::Texture, "Assets/" + a.Path, &error));
    if (!texture) return Fail(out, error);
    // The sprite covers the whole image: a 64 by 32 texture gives the rectangle 0, 0, 64, 32.
    out.Object = Sprite::Create(texture->Texture, Rect{0, 0, float(texture->Width), float(texture->Height)},
                                AssetCatalog::NameOf(a.Path));
    return out;
}

DecodedAsset DecodeAtlas(const AssetAddress& a, AssetStore& store) {
    DecodedAsset out;
    nlohmann::json json;
    std::string error;
    if (!ReadJson(a.Path, AssetKind::Atlas, json, &error)) return Fail(out, error);
    std::optional<SpriteAtlas::Sheet> sheet = SpriteAtlas::ParseSheet(json, &error);
    if (!sheet) return Fail(out, error);
    std::string folder = AssetCatalog::FolderOf(a.Path);
    // The image name is relative to the sheet's folder: "Atlas/Common.spriteatlasv2" with the
    // image "Common.png" gives "Atlas/Common.png".
    std::string image = folder.empty() ? sheet->Image : folder + "/" + sheet->Image;
    // Checked after joining, so an empty image name fails too: "Atlas/" ends in an empty segment.
    // Names with ".." are refused, while a subfolder of the sheet's folder passes.
    if (!AssetCatalog::IsSafeRelative(image)) return Fail(out, "the image \"" + sheet->Image + "\" is not beside the sheet");
    auto texture = std::static_pointer_cast<const TextureAsset>(
        Depend(store, out, AssetKind::Texture, "Assets/" + image, &error));
    if (!texture) return Fail(out, Because("its image: ", error));
    // Build needs the real texture size as well as the sheet, and gives null with a reason in
    // error when it fails.
    out.Object = SpriteAtlas::Build(AssetCatalog::NameOf(a.Path), *sheet, texture->Texture, texture->Width,
                                    texture->Height, &error);
    if (!out.Object) return Fail(out, error);
    return out;
}

DecodedAsset DecodeController(const AssetAddress& a, AssetStore& store) {
    DecodedAsset out;
    nlohmann::json json;
    std::string error;
    if (!ReadJson(a.Path, AssetKind::AnimatorController, json, &error)) return Fail(out, error);
    // Kept apart from error so that a failure can report both the controller's reason and, in
    // brackets, why a frame's sprite was not found.
    std::string frameError;
    // Captures out by reference, so each frame's handle lands in this controller's dependencies
    // while FromJson runs. The resolver must not be kept beyond this function.
    AnimatorController::SpriteResolver resolve = [&](const std::string& frame) -> SpritePtr {
        return std::static_pointer_cast<const Sprite>(Depend(store, out, AssetKind::Sprite, frame, &frameError));
    };
    std::optional<AnimatorController> controller = AnimatorController::FromJson(json, resolve, &error);
    if (!controller) return Fail(out, frameError.empty() ? error : error + " (" + frameError + ")");
    controller->Name = AssetCatalog::NameOf(a.Path);
    out.Object = std::make_shared<const AnimatorController>(std::move(*controller));
    return out;
}

// Walks arrays and objects to any depth and keeps the strings that KindOfReference recognises. For
// an object only the values are visited, not the keys.
void CollectReferences(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (AssetCatalog::KindOfReference(s)) out.push_back(s);
    } else if (value.is_array() || value.is_object()) {
        for (const auto& element : value) CollectReferences(element, out);
    }
}

// Goes through a node's extras, its component fields and then its children. Duplicates are kept,
// so an asset named twice is acquired twice and adds two handles.
void CollectReferences(const TemplateNode& node, std::vector<std::string>& out) {
    for (const auto& [key, value] : node.Extras) CollectReferences(value, out);
    for (const TemplateComponent& component : node.Components)
        for (const auto& [field, value] : component.Fields) CollectReferences(value, out);
    for (const TemplateNode& child : node.Children) CollectReferences(child, out);
}

DecodedAsset DecodeTemplate(const AssetAddress& a, const std::string& address, AssetStore& store) {
    DecodedAsset out;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadAt(a.Path, AssetKind::Template, bytes, &error)) return Fail(out, error);
    auto tpl = Template::Parse(std::string(bytes.begin(), bytes.end()), address);
    if (!tpl) {
        // Parse hands back no reason, so a fixed text is used and the result is marked as logged.
        out.Logged = true;
        return Fail(out, "malformed template");
    }
    std::vector<std::string> references;
    CollectReferences(tpl->Root(), references);
    for (const std::string& reference : references) {
        // The dereference holds because CollectReferences kept only strings that have a kind.
        AssetKind kind = *AssetCatalog::KindOfReference(reference);
        // Acquiring the named assets here makes them dependencies of the template. A failure does
        // not stop the loop, so one bad reference does not cost the screen its other assets.
        AssetHandle h = store.TryAcquire(kind, reference, &error);
        if (h) {
            out.Dependencies.push_back(h);
        } else if (!store.IsBrokenReference(reference)) {
            // Noted before the warning, so another template naming the same broken reference does
            // not repeat it. A reference with an empty reason is noted as well, but prints
            // nothing.
            store.NoteBrokenReference(reference);
            if (!error.empty())
                Log::Warning("Asset " + reference + " (" + AssetKindName(kind) + ", named by " + address + "): " + error);
        }
    }
    out.Object = tpl;
    return out;
}

// Serves raw files and audio clips, which need no other asset. Raw keeps the bytes unchanged and
// resolves only the exact path, while audio may fall back to the other extension and then goes
// through AudioClipDecoder.
DecodedAsset DecodeBytes(const AssetAddress& a, AssetKind kind) {
    DecodedAsset out;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadAt(a.Path, kind, bytes, &error)) return Fail(out, error);
    if (kind == AssetKind::Raw) {
        auto raw = std::make_shared<RawAsset>();
        raw->Name = AssetCatalog::NameOf(a.Path);
        // The bytes are moved, so a large file is not held twice.
        raw->Bytes = std::move(bytes);
        out.Object = raw;
        return out;
    }
    out.Object = AudioClipDecoder::Decode(std::move(bytes), AssetCatalog::NameOf(a.Path), &error);
    if (!out.Object) return Fail(out, error);
    return out;
}

}  // namespace

bool AssetDecoders::ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    return FileSource::Read(path, out);
}

DecodedAsset AssetDecoders::Decode(AssetKind kind, const std::string& address, AssetStore& store) {
    DecodedAsset out;
    std::string error;
    std::optional<AssetAddress> a = AssetCatalog::Parse(address, &error);
    if (!a) return Fail(out, error);
    // Asking for "Assets/Atlas/Common.spriteatlasv2[btn]" as an atlas fails here, rather than
    // loading the sheet and ignoring "btn".
    if (!a->SubName.empty() && kind != AssetKind::Sprite) return Fail(out, "only a sprite is addressed inside \"[...]\"");
    switch (kind) {
        case AssetKind::Template: return DecodeTemplate(*a, address, store);
        case AssetKind::Texture: return DecodeTexture(*a, address);
        case AssetKind::Sprite: return DecodeSprite(*a, store);
        case AssetKind::Atlas: return DecodeAtlas(*a, store);
        case AssetKind::AnimatorController: return DecodeController(*a, store);
        case AssetKind::AudioClip:
        case AssetKind::Raw: return DecodeBytes(*a, kind);
    }
    // Reached only when kind holds a value that none of the cases names.
    return Fail(out, "unknown kind");
}

}  // namespace engine

