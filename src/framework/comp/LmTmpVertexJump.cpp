/*
 * Rebuilds the text's mesh every frame, then offsets the displayed characters by a sine of the
 * time and their index.
 */
#include "framework/comp/LmTmpVertexJump.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

void LmTmpVertexJump::Reflect(engine::ClassBuilder<LmTmpVertexJump>& c) {
    c.Field("amplitude", &LmTmpVertexJump::amplitude)
        .Field("frequency", &LmTmpVertexJump::frequency)
        .Field("unScaledTime", &LmTmpVertexJump::unScaledTime);
}

void LmTmpVertexJump::Start() { _text = engine::Ref<engine::ui::Text>(GetNode()->GetComponent<engine::ui::Text>()); }

void LmTmpVertexJump::Update() {
    engine::ui::Text* text = _text.Get();
    if (!text) return;
    // The lift is subtracted in place, so without this rebuild it would pile up from frame to
    // frame.
    text->ForceMeshUpdate();
    const double time = unScaledTime ? engine::Time::UnscaledTimeSinceStart() : engine::Time::TimeSinceStart();
    std::vector<engine::TextChar>& chars = text->DisplayedChars();
    for (size_t i = 0; i < chars.size(); ++i) {
        if (!chars[i].Visible) continue;
        // Neighbours are one radian apart: with amplitude 5 at time 0, character 0 stays put and
        // character 1 rises about 4.2.
        const float lift = amplitude * static_cast<float>(std::sin(time * frequency + static_cast<double>(i)));
        for (engine::Vec2& corner : chars[i].Corners) corner.y -= lift;  // layout space runs down
    }
}
