#pragma once
// Sound sources in, WAV data out, one file per effect or track named after it. An effect
// lasts exactly as long as its longest voice (start + length); a track lasts exactly its
// order of patterns when it loops (notes still sounding at the end are folded back onto
// the loop start, so the repeat is seamless) and the order plus the last release when it
// plays once.
#include <map>
#include <string>

#include "SoundSet.h"
#include "WavFile.h"

namespace sounds {

class SoundCompiler {
public:
    void AddSource(const std::string& text, const std::string& file);
    // Throws SoundError for a name used twice.
    std::map<std::string, WavData> Compile() const;

    static WavData RenderEffect(const Effect& e);
    static WavData RenderMusic(const Music& m);
    static std::map<std::string, WavData> CompileDirectory(const std::string& dir);
    // NAME.wav for every sound; removes WAV files an earlier run made that are gone now.
    static void WriteTo(const std::map<std::string, WavData>& sounds, const std::string& dir);

private:
    SoundSet _set;
};

}  // namespace sounds
