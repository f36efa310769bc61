#pragma once
// Shivering letters: every 0.1 s each visible character of the node's text is moved by
// up to 0.25 x curveScale layout units each way and turned by up to 5 x angleMultiplier
// degrees about its own centre. Each pass starts from the rest pose, so nothing
// accumulates; a text that changed is picked up at the next pass, and an empty text is
// looked at again every 0.25 s.
//
// The randomness is the effect's own (a fixed-seed generator), never the game's seeded
// source, so jittering titles cannot change how a fight plays out.
//
// Template fields: angleMultiplier, curveScale, unScaledTime (its waits in unscaled time,
// for titles over a paused fight).
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

class LmTmpVertexJitter : public engine::Component {
public:
    static constexpr float PassSeconds = 0.1f;
    static constexpr float EmptyPollSeconds = 0.25f;

    float angleMultiplier = 1;
    float curveScale = 1;
    bool unScaledTime = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<LmTmpVertexJitter>& c);

private:
    // One pass; returns the wait before the next.
    float _pass(engine::ui::Text& text);

    engine::Ref<engine::ui::Text> _mTextComponent;
    bool _hasTextChanged = false;
    bool _running = false;
    bool _firstPass = true;
    float _wait = 0;
    uint32_t _seenVersion = 0;
    std::vector<engine::TextChar> _restPose;
    std::minstd_rand _random{20261226};
};
