#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Animator::SetController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    _state = _controller ? _controller->Default() : nullptr;
    _time = 0;
    _frame = -1;
    _finished = false;
    ApplyFrame();
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    const AnimState* next = _controller ? _controller->Find(state) : nullptr;
    if (!next) {
        Log::Warning("animator on '" + (GetNode() ? GetNode()->Name() : std::string()) + "' has no state '" +
                     state + "'");
        return false;
    }
    _state = next;
    _time = Clamp01(normalizedTime) * next->Length();
    _frame = -1;
    _finished = false;
    ApplyFrame();
    // Played at its very end: the end is reached now, not a frame later.
    if (!next->Loop && normalizedTime >= 1) FireEnd();
    return true;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return _state ? _state->Name : none;
}

float Animator::NormalizedTime() const {
    if (!_state) return 0;
    float length = _state->Length();
    if (length <= 0) return 1;
    float t = _time / length;
    return _state->Loop ? t : (t > 1 ? 1 : t);
}

void Animator::Advance(float seconds) {
    if (!_state || _finished) return;
    _time += seconds * _speed;
    if (_time < 0) _time = 0;
    ApplyFrame();
    // Frame times summed in float fall a hair short of whole seconds: a 1 s state still
    // ends on the 60th frame of 1/60 s.
    if (!_state->Loop && _time + 1e-4f >= _state->Length()) FireEnd();
}

void Animator::Update() { Advance(_unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::ApplyFrame() {
    if (!_state || _state->Frames.empty()) return;
    int count = static_cast<int>(_state->Frames.size());
    // The small slack keeps exact multiples of the frame time on the frame they name.
    int index = static_cast<int>(std::floor(_time * _state->FrameRate + 1e-4f));
    index = _state->Loop ? index % count : (index >= count ? count - 1 : index);
    if (index == _frame) return;
    _frame = index;
    const SpritePtr& sprite = _state->Frames[index];
    if (SpriteTarget) {
        SpriteTarget(sprite);
    } else if (Node* node = GetNode()) {
        if (SpriteRenderer* renderer = FrameRenderer(node)) renderer->SetSprite(sprite);
    }
}

SpriteRenderer* Animator::FrameRenderer(Node* node) {
    SpriteRenderer* renderer = _renderer.Get();
    if (renderer && !renderer->IsDestroying()) return renderer;
    renderer = node->GetComponent<SpriteRenderer>();
    _renderer = renderer;
    return renderer;
}

void Animator::FireEnd() {
    if (_finished) return;
    _finished = true;
    _time = _state->Length();
    // Copies: the handlers may Play another state or destroy the node.
    std::string state = _state->Name;
    std::string method = _state->EndMethod;
    Ref<Animator> self(this);
    if (OnStateEnd) OnStateEnd(*this, state);
    if (method.empty() || !self.IsAlive()) return;
    Node* node = GetNode();
    if (!node) return;
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < node->ComponentCount(); ++i) targets.emplace_back(node->ComponentAt(i));
    for (const Ref<Component>& target : targets)
        if (Component* c = target.Get(); c && !c->IsDestroying()) ComponentRegistry::Invoke(*c, method);
}

}  // namespace engine
