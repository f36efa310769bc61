// The silent backend's record over a long run: a window of the latest events plus
// running totals, so that headless runs of any length hold their memory flat.
#include "engine/audio/SilentAudio.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using Kind = SilentAudio::EventKind;

// Only the name is filled in, since the record identifies a clip by it; no samples are decoded.
AudioClipPtr Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = name;
    return clip;
}

TEST(SilentAudioTest, ALongRunKeepsAWindowOfEventsAndExactTotals) {
    SilentAudio silent;
    AudioClipPtr hit = Clip("hit"), shot = Clip("shot"), bgm = Clip("bgm_1");
    constexpr int Cycles = 20000;
    for (int i = 0; i < Cycles; ++i) {
        silent.PlayEffect(7, hit, 1, 0.5f);
        silent.PlayEffect(7, shot, 1, 1);
        // Music starts in cycles 0, 100 and so on to 19900, which makes 200 plays. The last cycle,
        // 19999, has none, so the final event is its shot.
        if (i % 100 == 0) silent.PlayMusic(3, bgm, true, 1);
        ASSERT_LE(silent.Events().size(), SilentAudio::EventWindow) << "after " << i + 1 << " cycles";
    }
    EXPECT_EQ(silent.EffectsPlayed("hit"), Cycles);
    EXPECT_EQ(silent.EffectsPlayed("shot"), Cycles);
    EXPECT_EQ(silent.EffectsPlayed("none"), 0);
    // 2 * 20000 effects + 200 music plays = 40200 events counted, however few are still held.
    EXPECT_EQ(silent.EventsRecorded(), size_t(2 * Cycles + Cycles / 100));
    EXPECT_EQ(silent.Events().size(), SilentAudio::EventWindow);
    ASSERT_FALSE(silent.Events().empty());
    EXPECT_EQ(silent.Events().back().Clip, "shot") << "the window ends with the latest event";
    EXPECT_EQ(silent.Events().back().Kind, Kind::EffectPlay);
    EXPECT_EQ(silent.Music().Clip, "bgm_1") << "the music state is not part of the window";
}

}  // namespace

TEST(SilentAudioTest, ClearingForgetsTheWindowAndTheTotals) {
    SilentAudio silent;
    AudioClipPtr hit = Clip("hit");
    // Going 5 past the window makes the totals larger than what the window holds, so the clear has
    // to reset both.
    for (size_t i = 0; i < SilentAudio::EventWindow + 5; ++i) silent.PlayEffect(1, hit, 1, 1);
    silent.ClearEvents();
    EXPECT_TRUE(silent.Events().empty());
    EXPECT_EQ(silent.EventsRecorded(), 0u);
    EXPECT_EQ(silent.EffectsPlayed("hit"), 0);
    // Recording goes on after a clear: the stop lands at index 0 and the count starts over at 1.
    silent.StopEffects(1);
    ASSERT_EQ(silent.Events().size(), 1u);
    EXPECT_EQ(silent.Events()[0].Kind, Kind::EffectStop);
    EXPECT_EQ(silent.EventsRecorded(), 1u);
}
