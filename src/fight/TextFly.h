#pragma once
// A floating damage number: its text takes the colour of the damage kind, then rises and
// shrinks away in 1 s of scaled time (so it freezes while the fight is paused) and goes
// back to the pool of "Assets/Prefabs/Fight/TextFly.prefab".
//
// The text lies on the ground plane like every fight sprite, so "up" is up the screen:
// the number rises along +Z.
//
// Template fields: Text (the world text), Size (its em height in world units).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "framework/utils/LmEDmgType.h"

namespace engine {
class WorldText;
template <class T>
class ClassBuilder;
}  // namespace engine

class TextFly : public engine::Component {
public:
    static constexpr float Rise = 0.16f;
    static constexpr float Duration = 1;

    engine::Ref<engine::WorldText> Text;
    float Size = 0.2f;

    // Normal, and any kind outside 1 to 8, is white.
    static engine::Color ColorOf(LmEDmgType dmgType);

    void Init(const std::string& str, LmEDmgType dmgType);
    void _return();
    bool IsFlying() const { return _seq.IsActive(); }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<TextFly>& c);
    static void Register();

private:
    engine::Sequence _seq;
};
