// The SDL_mixer backend on SDL's dummy driver (the test environment names it): opens,
// decodes and plays without a sound card. Timing is the driver's own, so only state
// right after a call is checked.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/AssetFixture.h"
#include "engine/assets/AudioClipDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {

using namespace engine;

// Opens the real backend for each test and closes it after. gtest runs TearDown even when SetUp
// skipped, so Close must also cope with no device being open.
class MixerAudioTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!AudioSystem::OpenDevice()) GTEST_SKIP() << "no dummy audio driver here";
    }
    void TearDown() override { AudioSystem::Close(); }
};

TEST_F(MixerAudioTest, PlaysMusicAndEffectsAndSurvivesUndecodableClips) {
    // No silent backend is there while a device is open, so this test reads the source's state
    // instead of recorded events.
    EXPECT_EQ(AudioSystem::Silent(), nullptr);
    EXPECT_STREQ(AudioSystem::Backend().Name(), "sdl_mixer");
    auto* src = Node::Create("Src")->AddComponent<AudioSource>();
    AudioClipPtr music = AudioClipDecoder::Decode(testassets::AssetDir::Wav(8000 * 5, 8000), "bgm", nullptr);
    src->SetClip(music);
    src->SetLoop(true);
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    src->Pause();
    EXPECT_FALSE(src->IsPlaying());
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    for (int i = 0; i < 40; ++i) src->PlayOneShot(music, 0.5f);  // more than the first channels
    src->StopOneShots();

    std::vector<uint8_t> broken = testassets::AssetDir::Wav(100, 8000);
    // A plain WAV header takes 44 bytes, so 30 cut the file off inside it. Decode must still
    // return a clip; the trouble shows up as a log line.
    broken.resize(30);
    AudioClipPtr bad = AudioClipDecoder::Decode(broken, "broken", nullptr);
    ASSERT_NE(bad, nullptr);
    src->PlayOneShot(bad);
    src->PlayOneShot(bad);
    // Two plays of the same bad clip leave one log line, so a sound triggered often cannot flood
    // the log.
    EXPECT_EQ(Log::CountContaining("broken"), 1);
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
}

TEST(MixerAudioOpenTest, WithoutADeviceTheSilentBackendCarriesOn) {
    const char* saved = getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate what getenv returned; from then on, saved only tells
    // whether the variable was set.
    std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(AudioSystem::OpenDevice());
    // Restored before the ASSERT below, which could leave the test early and pass the bogus driver
    // name on to later tests.
    if (saved) setenv("SDL_AUDIODRIVER", keep.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(AudioSystem::Silent(), nullptr);
    EXPECT_EQ(Log::CountContaining("audio:"), 1);
    auto* src = Node::Create("Src")->AddComponent<AudioSource>();
    src->PlayOneShot(AudioClipDecoder::Decode(testassets::AssetDir::Wav(10, 8000), "hit", nullptr));
    EXPECT_EQ(AudioSystem::Silent()->EffectsPlayed("hit"), 1);
}

}  // namespace
