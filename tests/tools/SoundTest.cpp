// Sound synthesis: lengths and loop points as asked, faults named by file and line, and
// files SDL_mixer (the game's audio library) plays.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "lib/SoundCompiler.h"
#include "lib/SoundError.h"
#include "lib/SoundParser.h"
#include "lib/Voice.h"

namespace {

using sounds::SoundCompiler;
using sounds::WavData;

std::map<std::string, WavData> Compile(const std::string& text) {
    SoundCompiler c;
    c.AddSource(text, "t.sound");
    return c.Compile();
}

TEST(SoundTest, AnEffectLastsAsLongAsItsLongestVoice) {
    auto out = Compile(
        "effect e\n"
        "  voice wave=square freq=440 length=0.25\n"
        "  voice wave=noise freq=4000 start=0.3 length=0.2 release=0.1\n"
        "end\n");
    const WavData& w = out.at("e");
    EXPECT_EQ(w.Samples.size(), size_t(std::lround(0.5 * sounds::Voice::Rate)));
    EXPECT_EQ(w.LoopStart, -1);
    // The second voice starts at 0.3 s: silence between the two.
    EXPECT_EQ(w.Samples[size_t(0.27 * sounds::Voice::Rate)], 0);
    EXPECT_NE(*std::max_element(w.Samples.begin() + size_t(0.31 * sounds::Voice::Rate), w.Samples.end()), 0);
}

TEST(SoundTest, MusicLengthAndLoopPointFollowTempoStepsAndOrder) {
    // 120 bpm, 4 steps a beat: a step is 0.125 s; the order is 8 + 8 + 8 steps; the loop
    // starts at the second entry, one second in.
    auto out = Compile(
        "music m tempo=120 steps=4 loop=1\n"
        "  instrument lead wave=square release=0.3\n"
        "  pattern a\n"
        "    lead C4 - - - . . . .\n"
        "  end\n"
        "  pattern b\n"
        "    lead . . . . . . . G4\n"
        "  end\n"
        "  order a b b\n"
        "end\n");
    const WavData& w = out.at("m");
    EXPECT_EQ(w.Samples.size(), size_t(3 * sounds::Voice::Rate));
    EXPECT_EQ(w.LoopStart, sounds::Voice::Rate);
    // The last G4 rings past the end; its release is folded back onto the loop start,
    // where pattern b is otherwise silent.
    EXPECT_NE(w.Samples[size_t(sounds::Voice::Rate + 0.1 * sounds::Voice::Rate)], 0);
    // A track that plays once keeps its tail instead.
    auto once = Compile(
        "music j tempo=120 steps=4 loop=none\n"
        "  instrument lead wave=square release=0.3\n"
        "  pattern a\n"
        "    lead C4 - . .\n"
        "  end\n"
        "  order a\n"
        "end\n");
    EXPECT_EQ(once.at("j").LoopStart, -1);
    EXPECT_NEAR(once.at("j").Seconds(), 0.25 + 0.3, 0.01);
}

TEST(SoundTest, WavRoundTripKeepsSamplesAndLoop) {
    WavData w;
    w.Samples = {0, 1000, -1000, 32767, -32768};
    w.LoopStart = 2;
    WavData back;
    ASSERT_TRUE(WavData::Decode(w.Encode(), back));
    EXPECT_EQ(back.Samples, w.Samples);
    EXPECT_EQ(back.LoopStart, 2);
    EXPECT_EQ(back.Rate, 22050);
}

TEST(SoundTest, FaultsNameFileLineAndReason) {
    struct Case {
        const char* Text;
        int Line;
        const char* Reason;
    } cases[] = {
        {"effect e\n  voice wave=organ\nend\n", 2, "unknown wave \"organ\""},
        {"effect e\n  voice freq=abc\nend\n", 2, "freq=\"abc\" is not a number"},
        {"effect e\n  voice pitch=3\nend\n", 2, "unknown voice key \"pitch\""},
        {"effect e\nend\n", 1, "has no voice"},
        {"music m tempo=100 steps=4 loop=0\n  instrument a\n  pattern p\n    a C4 . .\n    a C4 .\n  end\n  order p\nend\n", 5,
         "ragged pattern: a has 2 steps"},
        {"music m tempo=100 steps=4 loop=0\n  instrument a\n  pattern p\n    a H4\n  end\n  order p\nend\n", 4,
         "\"H4\" is not a note"},
        {"music m tempo=100 steps=4 loop=0\n  instrument a\n  pattern p\n    b C4\n  end\n  order p\nend\n", 4,
         "no instrument is called \"b\""},
        {"music m tempo=100 steps=4 loop=3\n  instrument a\n  pattern p\n    a C4\n  end\n  order p\nend\n", 1,
         "loop=3 is outside the order"},
        {"music m tempo=100 steps=4 loop=0\n  instrument a\n  pattern p\n    a - C4\n  end\n  order p\nend\n", 4,
         "\"-\" holds nothing"},
        {"effect e\n  voice\nend\neffect e\n  voice\nend\n", 4, "already defined at t.sound:1"},
    };
    for (const Case& c : cases) {
        try {
            Compile(c.Text);
            ADD_FAILURE() << "no error for: " << c.Text;
        } catch (const sounds::SoundError& e) {
            EXPECT_EQ(e.File, "t.sound");
            EXPECT_EQ(e.Line, c.Line) << e.what();
            EXPECT_NE(e.Reason.find(c.Reason), std::string::npos) << e.what();
        }
    }
}

TEST(SoundTest, NoteNames) {
    EXPECT_FLOAT_EQ(sounds::SoundParser::NoteFrequency("A4"), 440);
    EXPECT_NEAR(sounds::SoundParser::NoteFrequency("C4"), 261.63, 0.01);
    EXPECT_FLOAT_EQ(sounds::SoundParser::NoteFrequency("F#3"), sounds::SoundParser::NoteFrequency("Gb3"));
    EXPECT_EQ(sounds::SoundParser::NoteFrequency("C"), 0);
    EXPECT_EQ(sounds::SoundParser::NoteFrequency("x"), 0);
}

TEST(SoundTest, TheGameSoundsDecodeInSdlMixerAtTheirLengths) {
    namespace fs = std::filesystem;
    // Never a real device from a test, whatever the runner's environment says.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // No format changes allowed: SDL converts for the device, so decoded chunks keep the
    // files' own rate and sample size and their lengths can be compared.
    ASSERT_EQ(Mix_OpenAudioDevice(22050, AUDIO_S16SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    ASSERT_TRUE(freq == 22050 && channels == 1 && format == AUDIO_S16SYS) << freq << " Hz, " << channels << " channels";
    int count = 0;
    for (const auto& e : fs::directory_iterator(fs::path(TANKGAME_ASSETS_DIR) / "Audios")) {
        if (e.path().extension() != ".wav") continue;
        Mix_Chunk* chunk = Mix_LoadWAV(e.path().string().c_str());
        ASSERT_NE(chunk, nullptr) << e.path() << ": " << Mix_GetError();
        std::ifstream in(e.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WavData w;
        ASSERT_TRUE(WavData::Decode(bytes, w));
        EXPECT_GT(chunk->alen, 0u) << e.path();
        EXPECT_EQ(chunk->alen, w.Samples.size() * 2) << e.path();
        Mix_FreeChunk(chunk);
        ++count;
    }
    EXPECT_GE(count, 30);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SoundTest, BossArrivalMusicLastsUntilTheFightMusic) {
    // The boss fight music follows the arrival after 1.638 s (kind 1) or 2.575 s (kind 2);
    // an arrival loop of exactly that length ends on its bar line when the switch comes.
    for (auto [name, seconds] : {std::pair{"bgm_meet1", 1.638}, std::pair{"bgm_meet2", 2.575}}) {
        std::ifstream in(std::string(TANKGAME_ASSETS_DIR) + "/Audios/" + name + ".wav", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WavData w;
        ASSERT_TRUE(WavData::Decode(bytes, w)) << name;
        EXPECT_NEAR(w.Seconds(), seconds, 0.001) << name;
        EXPECT_EQ(w.LoopStart, 0) << name;
    }
}

}  // namespace
