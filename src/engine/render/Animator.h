#pragma once
// Plays an animator controller's states by swapping the sprite of the node's
// SpriteRenderer (or of a custom sprite target, e.g. a UI image).
//
// Time: advances by the scaled frame time times Speed in the Update phase, so animations
// freeze while the game's time scale is 0 (paused monsters stop mid-step); set
// UseUnscaledTime for animations that must run during a pause (screens).
// Ends: when a non-looping state reaches its end, the animator stays on its last frame,
// calls OnStateEnd, then invokes the state's EndMethod (by name, through the component
// registry) on every component of the node whose class has it. Each end fires once
// per Play. The event fires in the Update of the frame whose time crosses the end.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Node;
class SpriteRenderer;

class Animator : public Component {
public:
    const AnimatorControllerPtr& Controller() const { return _controller; }
    // Sets the controller and starts its default state from the beginning; nullptr stops.
    void SetController(AnimatorControllerPtr controller);

    // Plays `state` from normalisedTime (0 = its start, 1 = its end), even when it is the
    // current state already. False, with one warning, when the state is unknown (the
    // current state then carries on).
    bool Play(const std::string& state, float normalizedTime = 0);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    bool UseUnscaledTime() const { return _unscaled; }
    void SetUseUnscaledTime(bool unscaled) { _unscaled = unscaled; }

    // "" when there is no controller.
    const std::string& CurrentState() const;
    // Progress through the current state: loops count passes (1.5 = halfway through the
    // second pass); non-looping states stop at 1.
    float NormalizedTime() const;
    int CurrentFrame() const { return _frame; }
    // A non-looping state that reached its end.
    bool IsFinished() const { return _finished; }

    // Called at the end of every non-looping state (state name as argument).
    std::function<void(Animator&, const std::string& state)> OnStateEnd;
    // Where frames go instead of the node's SpriteRenderer (UI images); empty for that.
    std::function<void(const SpritePtr&)> SpriteTarget;

    // Advances by `seconds` of animation time (before Speed). Update calls it with the
    // frame time; tests and previews may call it directly.
    void Advance(float seconds);
    void Update() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("Speed", &Animator::_speed).Field("UseUnscaledTime", &Animator::_unscaled);
    }

private:
    void ApplyFrame();
    void FireEnd();
    SpriteRenderer* FrameRenderer(Node* node);
    AnimatorControllerPtr _controller;
    // The node's first live SpriteRenderer when last looked up: it stays the first while
    // it lives (components only join at the end), so the list is walked again only then.
    Ref<SpriteRenderer> _renderer;
    const AnimState* _state = nullptr;
    float _time = 0;  // seconds into the current state
    float _speed = 1;
    int _frame = -1;
    bool _unscaled = false;
    bool _finished = false;
};

}  // namespace engine
