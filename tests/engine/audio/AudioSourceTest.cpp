// Sources over the silent backend: what plays is recorded, on the engine's frame clock.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/assets/AudioClipDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Node.h"

namespace {

using namespace engine;
using Kind = SilentAudio::EventKind;

// The decoder gets a WAV of seconds * 8000 samples at 8000 Hz, so a 10 s clip is 80000 samples and
// the tests know its length exactly.
AudioClipPtr Clip(const std::string& name, float seconds) {
    return AudioClipDecoder::Decode(testassets::AssetDir::Wav(int(seconds * 8000), 8000), name, nullptr);
}

SilentAudio& Silent() {
    SilentAudio* silent = AudioSystem::Silent();
    EXPECT_NE(silent, nullptr);
    return *silent;
}

AudioSource* NewSource(const char* name = "Src") { return Node::Create(name)->AddComponent<AudioSource>(); }

TEST(AudioSourceTest, MusicPausesResumesAndRestartsOnTheFrameClock) {
    AudioSource* src = NewSource();
    src->SetClip(Clip("bgm_1", 10));
    src->SetLoop(true);
    src->SetVolume(0.5f);
    src->Play();
    Engine::Run(60, 0.05f);  // 3 s
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_NEAR(Silent().Music().Position, 3, 1e-3);
    EXPECT_EQ(Silent().Music().Volume, 0.5f);
    src->Pause();
    // One second passes while paused. The position must still be 3 afterwards, which shows that
    // the clock does not run on under a pause.
    Engine::Run(20, 0.05f);
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(src->IsPaused());
    src->Play();  // resumes where it was
    EXPECT_NEAR(Silent().Music().Position, 3, 1e-3);
    // 160 frames of 0.05 s are 8 s: 3 + 8 = 11, and past the end of the 10 s clip the position
    // comes back as 1.
    Engine::Run(160, 0.05f);  // a loop wraps around
    EXPECT_NEAR(Silent().Music().Position, 1, 1e-3);
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    src->Play();  // after a stop: from the start
    EXPECT_NEAR(Silent().Music().Position, 0, 1e-6);
    std::vector<Kind> kinds;
    for (const auto& e : Silent().Events()) kinds.push_back(e.Kind);
    // The kinds tell a resume from a start: the second Play continues a paused track, the third
    // follows a Stop and so counts as a new MusicPlay.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::MusicPlay, Kind::MusicPause, Kind::MusicResume, Kind::MusicStop, Kind::MusicPlay}));
}

TEST(AudioSourceTest, AOnePassTrackEndsAfterItsLength) {
    AudioSource* src = NewSource();
    src->SetClip(Clip("bgm_win", 1));
    src->Play();
    // 19 frames make 0.95 s, just short of the 1 s clip; the next one reaches 1.0 and ends it.
    Engine::Run(19, 0.05f);
    EXPECT_TRUE(src->IsPlaying());
    Engine::Run(1, 0.05f);
    EXPECT_FALSE(src->IsPlaying());
    src->Play();  // ended is not paused: Play starts it again
    EXPECT_TRUE(src->IsPlaying());
}

TEST(AudioSourceTest, TheMusicChannelBelongsToTheLastSourceThatPlayed) {
    AudioSource* a = NewSource("A");
    AudioSource* b = NewSource("B");
    a->SetClip(Clip("one", 5));
    b->SetClip(Clip("two", 5));
    a->Play();
    b->Play();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    a->Stop();  // not its music any more: leaves b alone
    // A source that has lost the channel may change its own volume, but the channel keeps the 1 it
    // got from b.
    a->SetVolume(0.2f);
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_EQ(Silent().Music().Volume, 1);
    // A new clip stops the source's own music.
    b->SetClip(Clip("three", 5));
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(Silent().Events().back().Kind, Kind::MusicStop);
}

TEST(AudioSourceTest, OneShotsOverlapAndStopWithTheirSource) {
    AudioSource* src = NewSource();
    src->SetVolume(0.5f);
    AudioClipPtr hit = Clip("hit", 0.2f);
    src->PlayOneShot(hit, 0.8f);
    src->PlayOneShot(hit, 1);
    // A null clip must do no harm and leave the count of hits at 2.
    src->PlayOneShot(nullptr);
    EXPECT_EQ(Silent().EffectsPlayed("hit"), 2);
    // The source's volume scales the shot's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(Silent().Events()[0].Volume, 0.4f);
    // Taken before Destroy, because src is not to be touched once its node is gone.
    const uint32_t id = src->SourceId();
    EXPECT_EQ(Silent().Events()[0].Source, id);
    src->GetNode()->Destroy();
    Engine::Step(1 / 60.0f);
    EXPECT_EQ(Silent().Events().back().Kind, Kind::EffectStop);
    EXPECT_EQ(Silent().Events().back().Source, id);
}

TEST(AudioSourceTest, ATestResetStartsAFreshRecord) {
    AudioSource* src = NewSource();
    src->PlayOneShot(Clip("hit", 0.1f));
    Engine::ResetForTests();  // also frees the source, whose stop must not reach the new record
    ASSERT_NE(AudioSystem::Silent(), nullptr);
    EXPECT_TRUE(Silent().Events().empty());
}

}  // namespace
