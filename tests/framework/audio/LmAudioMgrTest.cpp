/*
 * Tests the music and sound effects of LmAudioMgr against a silent audio back end that records
 * events. The tests call the manager singleton, step the engine with Frames where a load has to
 * finish, then read the recorded events, the music state, the save store and the asset reference
 * counts. Init has to come first, since play calls and volume changes made before it have no
 * effect. Manager, save store and event log are shared objects, so the expected totals hold only
 * if a test begins with nothing stored, loaded or recorded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/save/LmSaveMgr.h"

namespace {

using namespace engine;
using Kind = SilentAudio::EventKind;

// gtest builds a new fixture object for every test, so the clips are written afresh each time.
// They end in .wav while the tests ask for .ogg paths; the expected clip names show that such a
// request still finds them.
class LmAudioMgrTest : public testing::Test {
protected:
    LmAudioMgrTest() {
        _dir.WriteWav("Audios/bgm_home.wav", 8000 * 20);
        _dir.WriteWav("Audios/bgm_fight.wav", 8000 * 20);
        _dir.WriteWav("Audios/sound_hit.wav", 800);
    }
    static LmAudioMgr& Mgr() { return LmAudioMgr::Instance(); }
    static SilentAudio& Silent() { return *AudioSystem::Silent(); }
    // One frame is 0.05 s, so two frames just cover the 0.1 s sound cooldown and twenty make one
    // second of music.
    static void Frames(int n = 1) { Engine::Run(n, 0.05f); }
    // Runs over the whole event log, so the expected numbers are totals since the log began, not
    // since the last call.
    static int Count(Kind kind) {
        int n = 0;
        for (const auto& e : Silent().Events()) n += e.Kind == kind;
        return n;
    }
    // A member rather than a local of the constructor, so that tests can add files of their own,
    // such as sound_other.
    testassets::AssetDir _dir;
};

TEST_F(LmAudioMgrTest, InitBuildsBothPlayersFromTheStoredSettings) {
    ISave& save = LmSaveMgr::Instance();
    // Stored before Init, which is when the players take their settings. 0.3 differs from the
    // default of 1, so reading it back proves that the store was used.
    save.SaveFloat("BgmVolume", 0.3f);
    save.SaveFloat("SoundVolume", 7);  // out of range in the store: the default, written back
    save.SaveBool("CanShake", false);
    Mgr().Init();
    ASSERT_NE(World::Instance().Find("LmAudioBgm"), nullptr);
    ASSERT_NE(World::Instance().Find("LmSoundEffect"), nullptr);
    EXPECT_EQ(Mgr().BgmSource()->GetNode()->Name(), "LmAudioBgm");
    EXPECT_FLOAT_EQ(Mgr().BgmVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Mgr().BgmSource()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(Mgr().SoundVolume(), 1);
    EXPECT_FLOAT_EQ(Mgr().SoundEffect()->Volume(), 1);
    EXPECT_FLOAT_EQ(save.LoadFloat("SoundVolume", -1), 1);
    EXPECT_FALSE(save.LoadBool("CanShake", true));
    Mgr().Init();  // again: no second pair of players
    EXPECT_EQ(World::Instance().RootCount(), 2);
}

TEST_F(LmAudioMgrTest, InitWithNothingStoredSavesTheDefaults) {
    Mgr().Init();
    ISave& save = LmSaveMgr::Instance();
    // The fallbacks here are the opposite of the defaults (-1 against 1, false against true), so a
    // match can only come from what Init saved.
    EXPECT_FLOAT_EQ(save.LoadFloat("BgmVolume", -1), 1);
    EXPECT_FLOAT_EQ(save.LoadFloat("SoundVolume", -1), 1);
    EXPECT_TRUE(save.LoadBool("CanShake", false));
}

TEST_F(LmAudioMgrTest, VolumesClampApplyAndSaveButNotBeforeInit) {
    Mgr().SetBgmVolume(0.5f);
    Mgr().SetSoundVolume(0.5f);
    EXPECT_EQ(Mgr().BgmVolume(), 1);
    // No valid volume is -1, so getting the fallback back means the call before Init wrote
    // nothing.
    EXPECT_EQ(LmSaveMgr::Instance().LoadFloat("BgmVolume", -1), -1);
    Mgr().Init();
    // The order matters: NAN follows 0.25, so a result of 1 shows that it was replaced by full
    // volume and not just ignored, which would have left 0.25.
    const struct { float Set, Stored; } cases[] = {{1.5f, 1}, {-1, 0}, {0.25f, 0.25f}, {NAN, 1}};
    for (const auto& c : cases) {
        Mgr().SetBgmVolume(c.Set);
        Mgr().SetSoundVolume(c.Set);
        EXPECT_FLOAT_EQ(Mgr().BgmVolume(), c.Stored) << c.Set;
        EXPECT_FLOAT_EQ(Mgr().BgmSource()->Volume(), c.Stored) << c.Set;
        EXPECT_FLOAT_EQ(LmSaveMgr::Instance().LoadFloat("BgmVolume", -1), c.Stored) << c.Set;
        EXPECT_FLOAT_EQ(Mgr().SoundEffect()->Volume(), c.Stored) << c.Set;
        EXPECT_FLOAT_EQ(LmSaveMgr::Instance().LoadFloat("SoundVolume", -1), c.Stored) << c.Set;
    }
}

TEST_F(LmAudioMgrTest, TheTrackAlreadySetIsNotRestartedAnotherStartsFromTheBeginning) {
    Mgr().Init();
    Mgr().PlayBgm("Assets/Audios/bgm_home.ogg", true);
    Frames(1);
    EXPECT_EQ(Silent().Music().Clip, "bgm_home");
    EXPECT_TRUE(Silent().Music().Loop);
    Frames(40);  // 2 s in
    Mgr().PlayBgm("Assets/Audios/bgm_home.ogg", false);
    Frames(1);
    // The frame that starts the track leaves it at 0, and the 41 frames after it add 41 x 0.05 =
    // 2.05 s. A restart would read 0 here.
    EXPECT_NEAR(Silent().Music().Position, 2.05f, 1e-3);
    EXPECT_TRUE(Silent().Music().Loop);  // the same clip keeps its loop flag too
    EXPECT_EQ(Count(Kind::MusicPlay), 1);
    // Kept as a bare address because it serves only as a key for RefCount; the clip itself is gone
    // by the last check.
    const void* home = Mgr().BgmSource()->Clip().get();
    EXPECT_EQ(LmResUtils::RefCount(home), 1);  // each load was matched by a release

    Mgr().StopBgm();
    // StopBgm leaves the clip set, so this request counts as the track already set and starts
    // nothing. ResumeBgm is the call that plays a stopped track again.
    Mgr().PlayBgm("Assets/Audios/bgm_home.ogg", true);
    Frames(1);
    EXPECT_FALSE(Silent().Music().Playing);  // stopped stays stopped

    Mgr().PlayBgm("Assets/Audios/bgm_fight.ogg", true);
    Frames(1);
    EXPECT_EQ(Silent().Music().Clip, "bgm_fight");
    EXPECT_TRUE(Silent().Music().Playing);
    EXPECT_NEAR(Silent().Music().Position, 0, 1e-6);
    EXPECT_EQ(LmResUtils::RefCount(home), 0);
    EXPECT_FALSE(AssetStore::Instance().IsLoaded(AssetKind::AudioClip, "Assets/Audios/bgm_home.ogg"));
}

TEST_F(LmAudioMgrTest, OverlappingCallsLeaveTheLastOneAndAFailedLoadChangesNothing) {
    Mgr().Init();
    Mgr().PlayBgm("Assets/Audios/bgm_home.ogg", true);
    // Asked for before any frame has run, so both requests are open at once. A loaded count of 1
    // shows that the overtaken clip does not stay behind.
    Mgr().PlayBgm("Assets/Audios/bgm_fight.ogg", true);
    Frames(1);
    EXPECT_EQ(Silent().Music().Clip, "bgm_fight");
    EXPECT_EQ(LmResUtils::LoadedCount(), 1u);
    Mgr().PlayBgm("Assets/Audios/bgm_none.ogg", true);
    Frames(1);
    EXPECT_EQ(Silent().Music().Clip, "bgm_fight");
    EXPECT_TRUE(Silent().Music().Playing);
    EXPECT_EQ(Log::CountContaining("bgm_none"), 1);
}

TEST_F(LmAudioMgrTest, PauseResumeAndStop) {
    Mgr().Init();
    Mgr().ResumeBgm();  // no clip yet: nothing to play
    EXPECT_TRUE(Silent().Events().empty());
    Mgr().PlayBgm("Assets/Audios/bgm_home.ogg", true);
    // The first frame loads and starts the track, the other 20 play 20 x 0.05 = 1 s. The ten
    // paused frames add nothing, hence position 1 after the resume.
    Frames(21);
    Mgr().PauseBgm();
    Frames(10);
    Mgr().ResumeBgm();
    EXPECT_NEAR(Silent().Music().Position, 1, 1e-3);
    Mgr().ResumeBgm();  // already playing: left alone
    EXPECT_EQ(Count(Kind::MusicResume), 1);
    Mgr().StopBgm();
    // After a stop the same call plays from 0 instead of from where the music was, and needs no
    // frame because the clip is still set.
    Mgr().ResumeBgm();
    EXPECT_TRUE(Silent().Music().Playing);
    EXPECT_NEAR(Silent().Music().Position, 0, 1e-6);
}

TEST_F(LmAudioMgrTest, NothingPlaysBeforeInit) {
    Mgr().PlayBgm("Assets/Audios/bgm_home.ogg", true);
    Mgr().PlaySound("Assets/Audios/sound_hit.ogg");
    // Enough time for a load to arrive if one had been started, as the other tests need one frame
    // for it.
    Frames(2);
    EXPECT_TRUE(Silent().Events().empty());
    EXPECT_EQ(AssetStore::Instance().LoadedCount(), 0u);
}

TEST_F(LmAudioMgrTest, ASoundCoolsDownForATenthOfASecondOfUnscaledTime) {
    Mgr().Init();
    const std::string hit = "Assets/Audios/sound_hit.ogg";
    Mgr().PlaySound(hit);
    Mgr().PlaySound(hit);  // still loading: ignored
    Frames(1);
    EXPECT_EQ(Silent().EffectsPlayed("sound_hit"), 1);
    Mgr().PlaySound(hit);  // within 0.1 s
    EXPECT_EQ(Silent().EffectsPlayed("sound_hit"), 1);
    Time::SetTimeScale(0);  // paused: the cooldown runs all the same
    Frames(1);
    // The sound played in the first frame and one frame has passed since, so 0.05 s of the 0.1 s
    // cooldown is left and the call is dropped.
    Mgr().PlaySound(hit);
    EXPECT_EQ(Silent().EffectsPlayed("sound_hit"), 1);
    Frames(1);
    EXPECT_EQ(Mgr().SoundEffect()->CooldownLeft(hit), 0);
    Mgr().PlaySound(hit);
    EXPECT_EQ(Silent().EffectsPlayed("sound_hit"), 2);
    // Sources are kept per path, so the second play reuses the first one's source and its single
    // loaded clip.
    EXPECT_EQ(Mgr().SoundEffect()->SourceCount(), 1);
    EXPECT_EQ(LmResUtils::LoadedCount(), 1u);
}

TEST_F(LmAudioMgrTest, AtVolumeZeroNothingLoadsAndBackAtOneEverySourceIsOne) {
    Mgr().Init();
    Mgr().SetSoundVolume(0.5f);
    Mgr().PlaySound("Assets/Audios/sound_hit.ogg");
    Frames(1);
    EXPECT_FLOAT_EQ(Silent().Events().back().Volume, 0.5f);
    Mgr().SetSoundVolume(0);
    // The file does exist, so finding it not loaded below is due to the zero volume and not to a
    // missing clip.
    _dir.WriteWav("Audios/sound_other.wav", 100);
    Mgr().PlaySound("Assets/Audios/sound_other.ogg");
    // 0.15 s takes sound_hit past its cooldown, which leaves the volume as the only reason for it
    // to stay silent.
    Frames(3);
    Mgr().PlaySound("Assets/Audios/sound_hit.ogg");
    EXPECT_EQ(Silent().EffectsPlayed("sound_hit"), 1);
    EXPECT_FALSE(AssetStore::Instance().IsLoaded(AssetKind::AudioClip, "Assets/Audios/sound_other.ogg"));
    EXPECT_EQ(Mgr().SoundEffect()->SourceCount(), 1);
    EXPECT_FLOAT_EQ(Mgr().SoundEffect()->SourceOf("Assets/Audios/sound_hit.ogg")->Volume(), 0);
    // A source must take the new volume outright. If it were scaled by a factor instead, it could
    // never come back from 0.
    Mgr().SetSoundVolume(1);
    EXPECT_FLOAT_EQ(Mgr().SoundEffect()->SourceOf("Assets/Audios/sound_hit.ogg")->Volume(), 1);
}

// The sound volume is applied once: a stored 0.5 sounds at 0.5, not at its square, for
// the first clip of a path and for clips whose source was made at another volume.
TEST_F(LmAudioMgrTest, EffectsSoundAtTheSoundVolume) {
    const std::string hit = "Assets/Audios/sound_hit.ogg";
    LmSaveMgr::Instance().SaveFloat("SoundVolume", 0.5f);
    Mgr().Init();
    Mgr().PlaySound(hit);
    Frames(1);
    ASSERT_EQ(Silent().EffectsPlayed("sound_hit"), 1);
    EXPECT_FLOAT_EQ(Silent().Events().back().Volume, 0.5f);
    // The source was made at 0.5. Multiplying by that again would turn 0.8 into 0.4, and applying
    // the volume twice would turn it into 0.64.
    for (float volume : {0.25f, 0.8f, 1.0f}) {
        Mgr().SetSoundVolume(volume);
        Frames(3);  // past the cooldown
        Mgr().PlaySound(hit);
        ASSERT_EQ(Silent().Events().back().Kind, Kind::EffectPlay);
        EXPECT_FLOAT_EQ(Silent().Events().back().Volume, volume) << volume;
    }
}

TEST_F(LmAudioMgrTest, AClipThatFailsLeavesASilentSourceAndIsNotAskedForAgain) {
    Mgr().Init();
    Mgr().PlaySound("Assets/Audios/sound_none.ogg");
    // 0.15 s is longer than the cooldown, so the second call is not dropped for coming too soon.
    // One log entry in total shows that it did not try the load again.
    Frames(3);
    Mgr().PlaySound("Assets/Audios/sound_none.ogg");
    Frames(3);
    EXPECT_EQ(Log::CountContaining("sound_none"), 1);
    EXPECT_EQ(Mgr().SoundEffect()->SourceCount(), 1);
    EXPECT_EQ(Silent().EffectsPlayed("sound_none"), 0);
}

TEST_F(LmAudioMgrTest, StopSoundEndsThatPathOnly) {
    Mgr().Init();
    _dir.WriteWav("Audios/sound_other.wav", 100);
    Mgr().PlaySound("Assets/Audios/sound_hit.ogg");
    Mgr().PlaySound("Assets/Audios/sound_other.ogg");
    Frames(1);
    Mgr().StopSound("Assets/Audios/sound_hit.ogg");
    // This path was never played and has no source, so the call must pass without an event; the
    // count of one stop below covers it.
    Mgr().StopSound("Assets/Audios/sound_never.ogg");
    ASSERT_EQ(Silent().Events().back().Kind, Kind::EffectStop);
    // The event carries a source id and not a path, so the id is matched with the source kept for
    // sound_hit.
    EXPECT_EQ(Silent().Events().back().Source, Mgr().SoundEffect()->SourceOf("Assets/Audios/sound_hit.ogg")->SourceId());
    EXPECT_EQ(Count(Kind::EffectStop), 1);
}

}  // namespace
