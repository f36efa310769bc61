#pragma once
// A firework burst over a screen (the wanted popup): an image animated by the template's
// controller, one state per colour ("Anim0", "Anim1", ...). The states run on unscaled
// time, since the fight is paused while they play, and each ends with OnAnimEnd, which
// destroys the node.
//
// Invariant: a firework never outlives its burst. A colour set before the controller has
// loaded plays once it arrives; a controller that fails to load, or a colour without a
// state, ends the firework at once.
//
// Template fields: anim (the animator; the one on the firework's node when not set),
// AnimCtrlAddress (its controller). Bindable: OnAnimEnd.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

class Firework : public engine::Component {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/FightUi/Firework.prefab";

    engine::Ref<engine::Animator> anim;
    std::string AnimCtrlAddress;

    // Plays the state "Anim" + color (decimal).
    void SetColor(int color);
    // The end event of every colour's state.
    void OnAnimEnd();

    void Awake() override;

    static void Reflect(engine::ClassBuilder<Firework>& c);

private:
    void _onControllerLoaded(bool ok);
    void _play();

    enum class Art { Loading, Ready, Missing };
    Art _art = Art::Loading;
    std::optional<int> _color;
};
