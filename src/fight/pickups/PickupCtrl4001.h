#pragma once
// An experience gem: worth Exp to the tank when collected. Its look grows with its worth
// ("oil1" up to 2, "oil2" up to 9, "oil3" from 10), or, for a weapon's extra drop
// (isExt), is one of the coloured drops "oil4" to "oil10", drawn anew at every change.
//
// Template fields: Spr (the gem's sprite renderer).
#include <string>

#include "engine/core/Ref.h"
#include "fight/pickups/PickupCtrl.h"

namespace engine {
class SpriteRenderer;
template <class T>
class ClassBuilder;
}  // namespace engine

class PickupCtrl4001 : public PickupCtrl {
public:
    static constexpr const char* Atlas = "Assets/Atlas/Fight.spriteatlasv2";

    engine::Ref<engine::SpriteRenderer> Spr;

    void Init(int exp, bool isExt);
    // Adds to the worth (the merge gem of the cap) and updates the look.
    void AddExp(int exp);
    int Exp() const { return _exp; }
    bool IsExt() const { return _isExt; }
    // The sprite the gem shows (or is loading) in Atlas.
    const std::string& SpriteName() const { return _spriteName; }
    // The sprite of a plain gem of that worth.
    static std::string PlainSpriteName(int exp);

    void Pickup() override;

    static void Reflect(engine::ClassBuilder<PickupCtrl4001>& c);

private:
    int _exp = 0;
    bool _isExt = false;
    std::string _spriteName;
};
