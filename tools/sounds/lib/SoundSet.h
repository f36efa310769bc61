#pragma once
// What the sound sources say: effects made of layered voices, and music made of
// instruments playing note patterns in a given order with a loop point.
#include <string>
#include <vector>

namespace sounds {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One synthesised voice. Frequencies slide exponentially from the first to the second
// value over the voice's length; a cutoff of 0 leaves that filter out.
struct VoiceParams {
    Wave Shape = Wave::Square;
    float Freq[2] = {440, 440};
    float Start = 0;      // seconds after the effect starts (effects only)
    float Length = 0.2f;  // seconds, release included (for music: a drum hit's length)
    float Attack = 0.005f, Decay = 0.05f, Sustain = 0.6f, Release = 0.05f;
    float Volume = 0.5f;
    float Duty = 0.5f;
    float VibratoRate = 0, VibratoDepth = 0;  // Hz, share of the frequency
    float Lowpass[2] = {0, 0};
    float Highpass = 0;
    std::vector<float> Arp;  // semitone offsets cycled every ArpStep seconds
    float ArpStep = 0;
    bool FixedPitch = false;  // music: freq= was given, the notes only trigger (drums)
};

struct Effect {
    std::string Name;
    std::vector<VoiceParams> Voices;
    std::string File;
    int Line = 0;
};

struct Instrument {
    std::string Name;
    VoiceParams Voice;
};

// One note: starts at Step, lasts Steps steps, at Freq Hz.
struct Note {
    int Step = 0, Steps = 1;
    float Freq = 0;
};

struct Pattern {
    std::string Name;
    int Steps = 0;
    std::vector<std::pair<std::string, std::vector<Note>>> Tracks;  // instrument name, notes
    int Line = 0;
};

struct Music {
    std::string Name;
    float Tempo = 120;      // beats per minute
    int StepsPerBeat = 4;
    std::vector<Instrument> Instruments;
    std::vector<Pattern> Patterns;
    std::vector<std::string> Order;
    int LoopIndex = -1;     // the order entry the loop restarts at; -1: plays once
    std::string File;
    int Line = 0;
};

struct SoundSet {
    std::vector<Effect> Effects;
    std::vector<Music> Tracks;
};

}  // namespace sounds
