/*
 * Keeps a copy of the text's undisturbed characters and, on each timed pass, writes randomly
 * shifted and turned corners from it into the displayed ones. Update counts down the wait and
 * notes text changes; _pass refreshes the copy when needed and returns the next wait.
 */
#include "framework/comp/LmTmpVertexJitter.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

void LmTmpVertexJitter::Reflect(engine::ClassBuilder<LmTmpVertexJitter>& c) {
    c.Field("angleMultiplier", &LmTmpVertexJitter::angleMultiplier)
        .Field("curveScale", &LmTmpVertexJitter::curveScale)
        .Field("unScaledTime", &LmTmpVertexJitter::unScaledTime);
}

void LmTmpVertexJitter::OnEnable() {
    _mTextComponent = engine::Ref<engine::ui::Text>(GetNode()->GetComponent<engine::ui::Text>());
    _running = true;
    // The text may have changed while disabled, so the first pass after enabling rebuilds the mesh
    // and takes a new rest pose.
    _firstPass = true;
    _wait = 0;
}

void LmTmpVertexJitter::OnDisable() {
    _running = false;
    // Left at rest, not mid-shiver.
    if (engine::ui::Text* text = _mTextComponent.Get()) text->ForceMeshUpdate();
}

void LmTmpVertexJitter::Update() {
    engine::ui::Text* text = _mTextComponent.Get();
    if (!_running || !text) return;
    // The text system's "changed" notice: its version moves with every new string or style.
    if (text->Version() != _seenVersion) _hasTextChanged = true;
    _wait -= unScaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    if (_wait > 0) return;
    // The wait is set afresh, not added to, so a long frame causes one pass and no burst of
    // catch-up passes.
    _wait = _pass(*text);
}

float LmTmpVertexJitter::_pass(engine::ui::Text& text) {
    if (_firstPass) {
        _firstPass = false;
        text.ForceMeshUpdate();
        _hasTextChanged = true;
    }
    if (_hasTextChanged) {
        _restPose = text.Layout().Chars;
        _seenVersion = text.Version();
        _hasTextChanged = false;
    }
    if (_restPose.empty()) return EmptyPollSeconds;
    std::vector<engine::TextChar>& shown = text.DisplayedChars();
    // The loop below indexes both lists with i, so their lengths must match.
    if (shown.size() != _restPose.size()) shown = _restPose;
    std::uniform_real_distribution<float> unit(-1, 1);
    for (size_t i = 0; i < _restPose.size(); ++i) {
        const engine::TextChar& rest = _restPose[i];
        if (!rest.Visible) continue;
        // Corners 0 and 2 are taken as opposite, which makes their midpoint the centre.
        const engine::Vec2 centre = (rest.Corners[0] + rest.Corners[2]) * 0.5f;
        const engine::Vec2 shift{unit(_random) * 0.25f * curveScale, unit(_random) * 0.25f * curveScale};
        const float radians = unit(_random) * 5 * angleMultiplier * 3.14159265f / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        for (int k = 0; k < 4; ++k) {
            const engine::Vec2 p = rest.Corners[k] - centre;
            // Turned about the centre first, then shifted; one shift and angle serve all four
            // corners, so the letter keeps its shape.
            shown[i].Corners[k] = engine::Vec2{p.x * c - p.y * s, p.x * s + p.y * c} + shift + centre;
        }
    }
    return PassSeconds;
}
