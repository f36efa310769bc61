#pragma once
// Reads sound sources (*.sound). Two blocks, each ended by "end":
//
//   effect NAME
//     voice key=value ...                 one layer; any number of voices
//   end
//
//   music NAME tempo=BPM steps=PER_BEAT loop=ORDER_INDEX|none
//     instrument NAME key=value ...       the same keys as a voice
//     pattern NAME
//       INSTRUMENT | C4 - E4 . G4 - - - | ...   one step a word: a note (C4, F#3, Bb2),
//     end                                      "-" holds the note before, "." is silence,
//     order NAME NAME ...                      "x" hits a fixed-pitch instrument
//   end
//
// Voice keys: wave=sine|square|saw|triangle|noise  freq=F[>G]  start=S  length=S
// attack= decay= sustain=LEVEL release=  volume=  duty=  vibrato=RATE:DEPTH
// lowpass=F[>G]  highpass=F  arp=0,4,7:STEP
// Every fault throws SoundError with the file and line.
#include <string>

#include "SoundSet.h"

namespace sounds {

class SoundParser {
public:
    static void Parse(const std::string& text, const std::string& file, SoundSet& set);
    // Frequency of a note name ("A4" = 440 Hz); 0 when the word is not a note.
    static float NoteFrequency(const std::string& word);
    // Reads voice keys into v; throws on an unknown key or a bad value.
    static void ReadVoice(const std::vector<std::string>& words, size_t from, VoiceParams& v, const std::string& file,
                          int line);
};

}  // namespace sounds
