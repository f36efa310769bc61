/*
 * Renders parsed sound definitions into sample buffers and writes them out as WAV files.
 * CompileDirectory feeds the source files of a folder into one compiler, whose set gathers effects
 * and tracks until Compile renders them. Both renderers work alike: each voice or note is rendered
 * separately and added into a shared mix at its start sample. WriteTo then stores the result and
 * uses a manifest in the output folder to clear out what an earlier run left.
 */
#include "SoundCompiler.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "SoundError.h"
#include "SoundParser.h"
#include "Voice.h"

namespace sounds {
namespace fs = std::filesystem;

void SoundCompiler::AddSource(const std::string& text, const std::string& file) { SoundParser::Parse(text, file, _set); }

std::map<std::string, WavData> SoundCompiler::Compile() const {
    std::map<std::string, WavData> out;
    std::map<std::string, std::string> where;
    // Effects and tracks share this one map of names, since both end up as NAME.wav in the same
    // folder.
    auto claim = [&](const std::string& name, const std::string& file, int line) {
        auto [it, fresh] = where.emplace(name, file + ":" + std::to_string(line));
        if (!fresh) throw SoundError(file, line, "the sound \"" + name + "\" is already defined at " + it->second);
    };
    // The comma runs claim first, so a repeated name throws before it can overwrite the earlier
    // entry in out.
    for (const Effect& e : _set.Effects) claim(e.Name, e.File, e.Line), out[e.Name] = RenderEffect(e);
    for (const Music& m : _set.Tracks) claim(m.Name, m.File, m.Line), out[m.Name] = RenderMusic(m);
    return out;
}

WavData SoundCompiler::RenderEffect(const Effect& e) {
    double length = 0;
    for (const VoiceParams& v : e.Voices) length = std::max(length, double(v.Start + v.Length));
    std::vector<float> mix(size_t(std::lround(length * Voice::Rate)));
    uint32_t seed = 1;
    for (const VoiceParams& v : e.Voices) {
        // The release follows the gate, so it is taken off the length: length 0.5 with release 0.2
        // gives a gate of 0.3. A release longer than the voice gives a gate of 0.
        std::vector<float> s = Voice::Render(v, std::max(0.0f, v.Length - v.Release), 0, seed++);
        size_t at = size_t(std::lround(v.Start * Voice::Rate));
        // Start and total length are rounded to samples separately, so the bound drops any sample
        // that would land past the end of the mix.
        for (size_t i = 0; i < s.size() && at + i < mix.size(); ++i) mix[at + i] += s[i];
    }
    WavData w;
    w.Samples = WavData::FromFloats(mix);
    return w;
}

WavData SoundCompiler::RenderMusic(const Music& m) {
    const double stepSeconds = 60.0 / m.Tempo / m.StepsPerBeat;
    // Positions are computed from the absolute step, so rounding errors do not add up over a long
    // track. At tempo 120 with 4 steps per beat a step lasts 0.125 seconds.
    auto sampleAt = [&](long step) { return size_t(std::lround(step * stepSeconds * Voice::Rate)); };
    std::vector<const Pattern*> order;
    long totalSteps = 0, loopStep = 0;
    for (size_t i = 0; i < m.Order.size(); ++i) {
        for (const Pattern& p : m.Patterns)
            if (p.Name == m.Order[i]) order.push_back(&p);
        // Taken before this pattern's steps are added, so it marks where the pattern begins: for
        // lengths 16, 16 and 32 with loop index 1, loopStep is 16 and totalSteps ends at 64.
        if (int(i) == m.LoopIndex) loopStep = totalSteps;
        totalSteps += order.back()->Steps;
    }
    const size_t songEnd = sampleAt(totalSteps), loopStart = sampleAt(loopStep);
    std::vector<float> mix(songEnd);
    long base = 0;
    uint32_t seed = 1;
    for (const Pattern* p : order) {
        for (const auto& [instrument, notes] : p->Tracks) {
            const VoiceParams* v = nullptr;
            // SoundParser accepts only track lines that name a declared instrument, so v is set
            // after this loop; with two of the same name the later one wins.
            for (const Instrument& ins : m.Instruments)
                if (ins.Name == instrument) v = &ins.Voice;
            for (const Note& n : notes) {
                // A drum (fixed pitch with a length) rings for its length whatever the steps.
                double gate = v->FixedPitch && v->Length > 0 ? std::max(0.0f, v->Length - v->Release) : n.Steps * stepSeconds;
                std::vector<float> s = Voice::Render(*v, gate, n.Freq, seed++);
                size_t at = sampleAt(base + n.Step);
                for (size_t i = 0; i < s.size(); ++i) {
                    size_t k = at + i;
                    // A track that plays once grows to hold the tail. A looping one wraps it: with
                    // songEnd 1000 and loopStart 400, sample 1000 lands on 400, 1599 on 999 and
                    // 1600 on 400 again. The modulus needs songEnd above loopStart.
                    if (k >= songEnd) {
                        if (m.LoopIndex < 0) mix.resize(std::max(mix.size(), k + 1));
                        else k = loopStart + (k - songEnd) % (songEnd - loopStart);
                    }
                    mix[k] += s[i];
                }
            }
        }
        base += p->Steps;
    }
    WavData w;
    w.Samples = WavData::FromFloats(mix);
    if (m.LoopIndex >= 0) w.LoopStart = int64_t(loopStart);
    return w;
}

std::map<std::string, WavData> SoundCompiler::CompileDirectory(const std::string& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".sound") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting settles which of two equal names counts as
    // the first definition in the error.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw SoundError(dir, 0, "no *.sound file");
    SoundCompiler c;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        c.AddSource(ss.str(), f.string());
    }
    return c.Compile();
}

void SoundCompiler::WriteTo(const std::map<std::string, WavData>& sounds, const std::string& dir) {
    fs::create_directories(dir);
    std::set<std::string> written;
    for (const auto& [name, wav] : sounds) {
        std::vector<uint8_t> bytes = wav.Encode();
        std::ofstream out(fs::path(dir) / (name + ".wav"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw SoundError(dir + "/" + name + ".wav", 0, "cannot write");
        written.insert(name + ".wav");
    }
    fs::path manifest = fs::path(dir) / ".sounds-manifest";
    std::ifstream old(manifest);
    std::string line;
    // Only names listed by the previous run are candidates, so other files in the folder stay. The
    // old list must be read before the manifest is opened for writing below, which empties it. On
    // a first run there is no list and nothing is removed.
    while (std::getline(old, line))
        if (!line.empty() && !written.count(line) && line.find('/') == std::string::npos) fs::remove(fs::path(dir) / line);
    std::ofstream list(manifest);
    for (const std::string& f : written) list << f << "\n";
}

}  // namespace sounds
