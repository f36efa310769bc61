#pragma once
// The kinds of asset the loader knows, and the C++ type each is delivered as.
//
//   Template            engine::Template            a JSON node tree
//   Texture             engine::TextureAsset        a PNG as one texture
//   Sprite              engine::Sprite              a PNG as one sprite, or "atlas[name]"
//   Atlas               engine::SpriteAtlas         a JSON sheet of named rects over a PNG
//   AnimatorController  engine::AnimatorController  the JSON form in AnimatorController.h
//   AudioClip           engine::AudioClip           a WAV or Ogg file
//   Raw                 engine::RawAsset            any file, as bytes
#include <cstdint>

namespace engine {

class Template;
struct TextureAsset;
struct Sprite;
class SpriteAtlas;
struct AnimatorController;
struct AudioClip;
struct RawAsset;

enum class AssetKind : uint8_t { Template, Texture, Sprite, Atlas, AnimatorController, AudioClip, Raw };

const char* AssetKindName(AssetKind kind);

template <class T>
struct AssetKindOf;
template <> struct AssetKindOf<Template> { static constexpr AssetKind Value = AssetKind::Template; };
template <> struct AssetKindOf<TextureAsset> { static constexpr AssetKind Value = AssetKind::Texture; };
template <> struct AssetKindOf<Sprite> { static constexpr AssetKind Value = AssetKind::Sprite; };
template <> struct AssetKindOf<SpriteAtlas> { static constexpr AssetKind Value = AssetKind::Atlas; };
template <> struct AssetKindOf<AnimatorController> { static constexpr AssetKind Value = AssetKind::AnimatorController; };
template <> struct AssetKindOf<AudioClip> { static constexpr AssetKind Value = AssetKind::AudioClip; };
template <> struct AssetKindOf<RawAsset> { static constexpr AssetKind Value = AssetKind::Raw; };

}  // namespace engine
