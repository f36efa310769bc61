// The two text effects: the jitter moves each letter a little about its rest pose, never
// further (passes do not accumulate), picks up a new text at its next pass and looks at
// an empty one every 0.25 s; the jump raises letter i by amplitude x sin(t x frequency + i).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/comp/LmTmpVertexJitter.h"
#include "framework/comp/LmTmpVertexJump.h"

namespace {

constexpr float Dt = 0.01f;

engine::ui::Text* MakeText(const std::string& s) {
    engine::Node* node = engine::Node::Create("Title");
    engine::ui::RectTransform::Of(*node).SetSizeDelta({600, 100});
    auto* text = node->AddComponent<engine::ui::Text>();
    text->FontSize = 40;
    text->SetText(s);
    return text;
}

// How far the displayed letters are from their rest pose: the largest corner distance.
float Displacement(engine::ui::Text& text) {
    const std::vector<engine::TextChar>& rest = text.Layout().Chars;
    const std::vector<engine::TextChar>& shown = text.DisplayedChars();
    float most = 0;
    for (size_t i = 0; i < rest.size() && i < shown.size(); ++i)
        for (int k = 0; k < 4; ++k) {
            const engine::Vec2 d = shown[i].Corners[k] - rest[i].Corners[k];
            most = std::max(most, std::sqrt(d.x * d.x + d.y * d.y));
        }
    return most;
}

TEST(LmTmpVertexJitter, LettersShiverAboutTheirRestPoseWithoutDrifting) {
    engine::ui::Text* text = MakeText("升级!");
    auto* jitter = text->GetNode()->AddComponent<LmTmpVertexJitter>();
    jitter->curveScale = 8;
    jitter->angleMultiplier = 2;
    engine::Engine::Run(1, Dt);
    const float first = Displacement(*text);
    EXPECT_GT(first, 0.1f);
    // 0.25 x 8 of shift, and 10 degrees of turn of a glyph about 40 units across.
    const float bound = std::sqrt(2.0f) * 2 + 40 * std::sin(10 * 3.14159f / 180) + 1;
    float most = first;
    std::vector<engine::TextChar> before = text->DisplayedChars();
    engine::Engine::Run(5, Dt);
    EXPECT_EQ(text->DisplayedChars()[0].Corners[0], before[0].Corners[0]) << "between passes the pose holds";
    for (int pass = 0; pass < 50; ++pass) {
        engine::Engine::Run(10, Dt);
        most = std::max(most, Displacement(*text));
    }
    EXPECT_LT(most, bound) << "each pass starts from the rest pose";
}

TEST(LmTmpVertexJitter, ANewTextIsPickedUpAtTheNextPassAndAnEmptyOneIsPolled) {
    engine::ui::Text* text = MakeText("");
    auto* jitter = text->GetNode()->AddComponent<LmTmpVertexJitter>();
    jitter->curveScale = 8;
    engine::Engine::Run(1, Dt);  // the first pass finds nothing: next look in 0.25 s
    text->SetText("等级");
    engine::Engine::Run(20, Dt);  // 0.2 s
    EXPECT_EQ(Displacement(*text), 0) << "not looked at again yet";
    engine::Engine::Run(6, Dt);
    EXPECT_GT(Displacement(*text), 0);
    text->SetText("等级提升");
    engine::Engine::Run(11, Dt);
    ASSERT_EQ(text->DisplayedChars().size(), text->Layout().Chars.size());
    EXPECT_GT(Displacement(*text), 0);
    EXPECT_LT(Displacement(*text), 20);  // moved about the new letters, not the old ones
    jitter->SetEnabled(false);
    EXPECT_EQ(Displacement(*text), 0) << "disabled, it leaves the letters at rest";
}

TEST(LmTmpVertexJump, LetterIRisesByTheWaveAtItsPhase) {
    engine::ui::Text* text = MakeText("ABCD");
    auto* jump = text->GetNode()->AddComponent<LmTmpVertexJump>();
    jump->amplitude = 6;
    jump->frequency = 3;
    engine::Engine::Run(25, Dt);
    const double t = engine::Time::TimeSinceStart();
    const std::vector<engine::TextChar>& rest = text->Layout().Chars;
    const std::vector<engine::TextChar>& shown = text->DisplayedChars();
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < shown.size(); ++i)
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(rest[i].Corners[k].y - shown[i].Corners[k].y, 6 * std::sin(t * 3 + i), 1e-3) << i;
            EXPECT_EQ(rest[i].Corners[k].x, shown[i].Corners[k].x);
        }
    // Scaled time by default: a paused game holds the wave.
    engine::Time::SetTimeScale(0);
    const float y = text->DisplayedChars()[1].Corners[0].y;
    engine::Engine::Run(10, Dt);
    EXPECT_EQ(text->DisplayedChars()[1].Corners[0].y, y);
    jump->unScaledTime = true;
    engine::Engine::Run(10, Dt);
    EXPECT_NE(text->DisplayedChars()[1].Corners[0].y, y);
    engine::Time::SetTimeScale(1);
}

}  // namespace
