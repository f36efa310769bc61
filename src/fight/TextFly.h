#pragma once
// A floating damage number: its text takes the colour of the damage kind, then rises and
// shrinks away in 1 s of scaled time (so it freezes while the fight is paused) and goes
// back to the pool of "Assets/Prefabs/Fight/TextFly.prefab".
//
// The text lies on the ground plane like every fight sprite, so "up" is up the screen:
// the number rises along +Z.
//
// A fight holds a thousand of these at once, so none of them runs tweens of its own: its
// rise and shrink are functions of its age, and one driver in the tween phase ages every
// flying number in the order they started. Each frame looks exactly as the sequence it
// stands for would (a relative in-quad rise of Rise along local Z joined with an in-back
// shrink to zero over Duration): a number started before the tween phase moves in that
// frame, one started during it moves from the next, and it returns to its pool on the
// frame its age reaches Duration.
//
// Template fields: Text (the world text), Size (its em height in world units).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/utils/LmEDmgType.h"

namespace engine {
class WorldText;
template <class T>
class ClassBuilder;
template <class T>
class DrawableList;
}  // namespace engine

class TextFly : public engine::Component {
public:
    static constexpr float Rise = 0.16f;
    static constexpr float Duration = 1;

    engine::Ref<engine::WorldText> Text;
    float Size = 0.2f;

    // Normal, and any kind outside 1 to 8, is white.
    static engine::Color ColorOf(LmEDmgType dmgType);
    // The node's local scale (uniform) and its rise above the start at an age in [0, 1].
    static float ScaleAt(double age);
    static float RiseAt(float startZ, double age);

    void Init(const std::string& str, LmEDmgType dmgType);
    void _return();
    bool IsFlying() const { return _listSlot >= 0; }
    double Age() const { return _age; }
    // Numbers flying now, in every fight.
    static size_t FlyingCount();

    ~TextFly() override;
    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<TextFly>& c);
    static void Register();

private:
    template <class>
    friend class engine::DrawableList;
    static void AdvanceAll();
    // Moves the node to its age after dt more seconds; false once it has landed.
    bool Advance(double dt);
    void Stop();

    double _age = 0;
    bool _started = false;  // the first step (age 0 captured) has run
    float _startZ = 0;
    int64_t _heldUntilFrame = -1;  // started inside the tween walk: still this frame
    int _listSlot = -1;
};
