/*
 * Parses the line-based sound language into a SoundSet. Parse splits the text into lines and
 * dispatches on the first word; ParseEffect and ParseMusic then consume lines from the shared
 * Reader up to their own "end", with ParsePattern doing the same one level deeper. Names must be
 * declared before use: instruments above the patterns that play them, patterns above the order. A
 * sound is added to the set only once its block is complete and checked, and the first fault
 * throws a SoundError.
 */
#include "SoundParser.h"

#include <cmath>
#include <sstream>

#include "SoundError.h"

namespace sounds {
namespace {

// Words of a line; a word starting with '#' begins a comment (notes such as F#4 keep theirs).
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w && w[0] != '#') out.push_back(w);
    return out;
}

// The cursor shared by the nested block parsers. Next is the index of the next unread line, and
// because callers advance it as they read, it also equals the 1-based number of the line in hand:
// after Lines[0] is read, Next and Line() are both 1. Fail therefore belongs after a read.
struct Reader {
    std::vector<std::string> Lines;
    std::string File;
    size_t Next = 0;
    int Line() const { return int(Next); }
    [[noreturn]] void Fail(const std::string& why) const { throw SoundError(File, Line(), why); }
};

float Number(const std::string& v, const std::string& key, const std::string& file, int line) {
    try {
        size_t used = 0;
        float f = std::stof(v, &used);
        // stof stops at the first character it cannot use, so "1.5x" gives 1.5 with used 3 of 4
        // and is refused here. It also accepts "inf" and "nan", which isfinite turns away.
        if (used == v.size() && std::isfinite(f)) return f;
    } catch (const std::exception&) {
    }
    // Reached both by text that stof throws on, such as an empty value or one too large for a
    // float, and by text that fails the check above.
    throw SoundError(file, line, key + "=\"" + v + "\" is not a number");
}

// Reads a value that may glide: "800>200" gives 800 and 200, while a plain "440" fills both ends
// with 440. A second '>' stays in the right-hand part and fails in Number.
void Range(const std::string& v, float out[2], const std::string& key, const std::string& file, int line) {
    size_t gt = v.find('>');
    out[0] = Number(v.substr(0, gt), key, file, line);
    out[1] = gt == std::string::npos ? out[0] : Number(v.substr(gt + 1), key, file, line);
}

Wave WaveOf(const std::string& v, const std::string& file, int line) {
    if (v == "sine") return Wave::Sine;
    if (v == "square") return Wave::Square;
    if (v == "saw") return Wave::Saw;
    if (v == "triangle") return Wave::Triangle;
    if (v == "noise") return Wave::Noise;
    throw SoundError(file, line, "unknown wave \"" + v + "\" (sine, square, saw, triangle or noise)");
}

void ParseEffect(Reader& r, const std::vector<std::string>& head, SoundSet& set) {
    if (head.size() != 2) r.Fail("\"effect\" takes one name");
    Effect e{head[1], {}, r.File, r.Line()};
    while (true) {
        // Without an "end" the reader is already at the end of the file, so the error points to
        // the line that opened the block.
        if (r.Next >= r.Lines.size()) throw SoundError(r.File, e.Line, "effect " + e.Name + " has no \"end\"");
        std::vector<std::string> w = Words(r.Lines[r.Next++]);
        if (w.empty()) continue;
        if (w[0] == "end") break;
        if (w[0] != "voice") r.Fail("an effect holds \"voice\" lines, not \"" + w[0] + "\"");
        VoiceParams v;
        SoundParser::ReadVoice(w, 1, v, r.File, r.Line());
        e.Voices.push_back(v);
    }
    // An effect lasts as long as its longest voice, so one without voices would have no samples.
    if (e.Voices.empty()) throw SoundError(r.File, e.Line, "effect " + e.Name + " has no voice");
    set.Effects.push_back(std::move(e));
}

// Reads one instrument's row of a pattern, where each word after the name fills one step. A note
// starts with one step and grows by one for each "-" that follows it.
void ParseTrackLine(Reader& r, const std::vector<std::string>& w, Pattern& p, const Music& m) {
    bool known = false;
    for (const Instrument& i : m.Instruments) known = known || i.Name == w[0];
    if (!known) r.Fail("no instrument is called \"" + w[0] + "\" (declare it above the patterns)");
    std::vector<Note> notes;
    int step = 0;
    for (size_t i = 1; i < w.size(); ++i) {
        const std::string& t = w[i];
        // Bar lines are for the eye only and take up no step.
        if (t == "|") continue;
        if (t == "-") {
            // A hold must touch the end of the last note. In "C4 - . -" the note covers steps 0
            // and 1, the rest takes step 2, and the second "-" at step 3 fails; the message counts
            // from 1 and says step 4.
            if (notes.empty() || notes.back().Step + notes.back().Steps != step) r.Fail("\"-\" holds nothing (step " + std::to_string(step + 1) + ")");
            notes.back().Steps++;
        } else if (t == "x") {
            // An "x" stores frequency 0, the value that marks a failed parse in NoteFrequency, so
            // it needs this branch of its own.
            notes.push_back({step, 1, 0});
        } else if (t != ".") {
            float f = SoundParser::NoteFrequency(t);
            if (f <= 0) r.Fail("\"" + t + "\" is not a note, \"-\", \".\" or \"x\"");
            notes.push_back({step, 1, f});
        }
        ++step;
    }
    // The first line sets the pattern's width. Testing Tracks as well keeps a first line without
    // steps from being taken for no line at all, so a longer second line is still reported as
    // ragged.
    if (p.Steps == 0 && p.Tracks.empty()) p.Steps = step;
    if (step != p.Steps)
        r.Fail("ragged pattern: " + w[0] + " has " + std::to_string(step) + " steps, the pattern's first line has " +
               std::to_string(p.Steps));
    p.Tracks.emplace_back(w[0], std::move(notes));
}

void ParsePattern(Reader& r, const std::vector<std::string>& head, Music& m) {
    if (head.size() != 2) r.Fail("\"pattern\" takes one name");
    Pattern p;
    p.Name = head[1];
    p.Line = r.Line();
    // Names must be unique because RenderMusic appends each pattern that matches an order entry;
    // two with one name would both be played.
    for (const Pattern& q : m.Patterns)
        if (q.Name == p.Name) r.Fail("pattern " + p.Name + " is defined twice");
    while (true) {
        if (r.Next >= r.Lines.size()) throw SoundError(r.File, p.Line, "pattern " + p.Name + " has no \"end\"");
        std::vector<std::string> w = Words(r.Lines[r.Next++]);
        if (w.empty()) continue;
        if (w[0] == "end") break;
        ParseTrackLine(r, w, p, m);
    }
    if (p.Steps == 0) throw SoundError(r.File, p.Line, "pattern " + p.Name + " is empty");
    m.Patterns.push_back(std::move(p));
}

// Reads the "music" line itself. The loop value is handed back as text, since it can only be
// checked against the order once the whole block has been read.
void ParseMusicHead(Reader& r, const std::vector<std::string>& head, Music& m, std::string& loop) {
    if (head.size() < 2) r.Fail("\"music\" needs a name");
    m.Name = head[1];
    m.File = r.File;
    m.Line = r.Line();
    for (size_t i = 2; i < head.size(); ++i) {
        size_t eq = head[i].find('=');
        // A word without '=' becomes a key with an empty value, so a bare "tempo" fails in Number
        // and a bare "loop" fails the check for an empty loop below.
        std::string k = head[i].substr(0, eq), v = eq == std::string::npos ? "" : head[i].substr(eq + 1);
        if (k == "tempo") m.Tempo = Number(v, k, r.File, r.Line());
        else if (k == "steps") m.StepsPerBeat = int(Number(v, k, r.File, r.Line()));
        else if (k == "loop") loop = v;
        else r.Fail("\"music\" knows tempo=, steps= and loop=, not \"" + head[i] + "\"");
    }
    if (!(m.Tempo > 0) || m.StepsPerBeat < 1) r.Fail("tempo and steps must be above 0");
    if (loop.empty()) r.Fail("\"music\" needs loop=ORDER_INDEX or loop=none");
}

void ParseMusic(Reader& r, const std::vector<std::string>& head, SoundSet& set) {
    Music m;
    std::string loop;
    ParseMusicHead(r, head, m, loop);
    while (true) {
        if (r.Next >= r.Lines.size()) throw SoundError(r.File, m.Line, "music " + m.Name + " has no \"end\"");
        std::vector<std::string> w = Words(r.Lines[r.Next++]);
        if (w.empty()) continue;
        if (w[0] == "end") break;
        if (w[0] == "instrument") {
            if (w.size() < 2) r.Fail("\"instrument\" needs a name");
            Instrument ins{w[1], {}};
            // Cleared so that a length above 0 later means the source line gave one; RenderMusic
            // uses that, together with a fixed pitch, to let a note ring for its own length
            // instead of its steps.
            ins.Voice.Length = 0;
            SoundParser::ReadVoice(w, 2, ins.Voice, r.File, r.Line());
            m.Instruments.push_back(ins);
        } else if (w[0] == "pattern") {
            ParsePattern(r, w, m);
        } else if (w[0] == "order") {
            // Each entry is added to the end, so several order lines simply continue one another.
            for (size_t i = 1; i < w.size(); ++i) {
                bool found = false;
                for (const Pattern& p : m.Patterns) found = found || p.Name == w[i];
                if (!found) r.Fail("order names pattern \"" + w[i] + "\", which is not defined above");
                m.Order.push_back(w[i]);
            }
        } else {
            r.Fail("music holds instrument, pattern and order lines, not \"" + w[0] + "\"");
        }
    }
    if (m.Order.empty()) throw SoundError(r.File, m.Line, "music " + m.Name + " has no order");
    if (loop != "none") {
        m.LoopIndex = int(Number(loop, "loop", r.File, m.Line));
        // Negative values must be refused here because RenderMusic reads a negative LoopIndex as a
        // track that plays once; only "none" may ask for that. The order is known to be non-empty
        // at this point, so size() - 1 in the message cannot wrap.
        if (m.LoopIndex < 0 || m.LoopIndex >= int(m.Order.size()))
            throw SoundError(r.File, m.Line, "loop=" + loop + " is outside the order (0 to " + std::to_string(m.Order.size() - 1) + ")");
    }
    set.Tracks.push_back(std::move(m));
}

}  // namespace

// Turns a note name into hertz, in equal temperament with A4 at 440. The result is 0 for anything
// that is not a letter A to G, an optional '#' or 'b' and one octave digit from 0 to 8.
float SoundParser::NoteFrequency(const std::string& w) {
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (w.size() < 2 || w[0] < 'A' || w[0] > 'G') return 0;
    int semi = kSemis[w[0] - 'A'];
    size_t i = 1;
    // Accidentals may cross the octave: B#4 gives semitone 12 and so the pitch of C5, and Cb4
    // gives -1 and so that of B3.
    if (w[i] == '#') ++semi, ++i;
    else if (w[i] == 'b') --semi, ++i;
    // The length test comes first and guards the digit access: for "A#" i is already 2, the size
    // of the word.
    if (i + 1 != w.size() || w[i] < '0' || w[i] > '8') return 0;
    // Octaves change at C, and C4 is note 60. A4 gives (4 + 1) * 12 + 9 = 69, hence exactly 440;
    // C4 lies nine semitones lower, at about 261.6.
    int midi = (w[i] - '0' + 1) * 12 + semi;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Applies key=value words from index from onwards to v. Keys that are not given keep what the
// caller put there, and a repeated key takes its last value.
void SoundParser::ReadVoice(const std::vector<std::string>& w, size_t from, VoiceParams& v, const std::string& file,
                            int line) {
    for (size_t i = from; i < w.size(); ++i) {
        size_t eq = w[i].find('=');
        if (eq == std::string::npos) throw SoundError(file, line, "expected key=value, not \"" + w[i] + "\"");
        std::string k = w[i].substr(0, eq), val = w[i].substr(eq + 1);
        auto num = [&] { return Number(val, k, file, line); };
        // Giving a frequency also marks the pitch as fixed, which RenderMusic checks when it
        // chooses how long a note sounds.
        if (k == "wave") v.Shape = WaveOf(val, file, line);
        else if (k == "freq") Range(val, v.Freq, k, file, line), v.FixedPitch = true;
        else if (k == "start") v.Start = num();
        else if (k == "length") v.Length = num();
        else if (k == "attack") v.Attack = num();
        else if (k == "decay") v.Decay = num();
        else if (k == "sustain") v.Sustain = num();
        else if (k == "release") v.Release = num();
        else if (k == "volume") v.Volume = num();
        else if (k == "duty") v.Duty = num();
        else if (k == "lowpass") Range(val, v.Lowpass, k, file, line);
        else if (k == "highpass") v.Highpass = num();
        else if (k == "vibrato" || k == "arp") {
            // Both keys take two parts split at the first colon. For example, "0,4,7:0.05" as an
            // arp gives the semitones 0, 4 and 7 with a step of 0.05.
            size_t colon = val.find(':');
            if (colon == std::string::npos) throw SoundError(file, line, k + " is " + (k == "arp" ? "SEMITONES:STEP" : "RATE:DEPTH"));
            float second = Number(val.substr(colon + 1), k, file, line);
            if (k == "vibrato") {
                v.VibratoRate = Number(val.substr(0, colon), k, file, line), v.VibratoDepth = second;
            } else {
                // Cleared so that a second arp on the line replaces the first instead of extending
                // it.
                v.Arp.clear();
                std::stringstream in(val.substr(0, colon));
                std::string s;
                while (std::getline(in, s, ',')) v.Arp.push_back(Number(s, k, file, line));
                v.ArpStep = second;
                if (v.Arp.empty() || !(second > 0)) throw SoundError(file, line, "arp needs semitones and a step above 0");
            }
        } else throw SoundError(file, line, "unknown voice key \"" + k + "\"");
    }
    // Checked after all keys are read, so the final values count whatever their order on the line.
    if (v.Length < 0 || v.Attack < 0 || v.Decay < 0 || v.Release < 0 || v.Start < 0)
        throw SoundError(file, line, "times cannot be negative");
    if (v.Freq[0] <= 0 || v.Freq[1] <= 0) throw SoundError(file, line, "frequencies must be above 0");
}

void SoundParser::Parse(const std::string& text, const std::string& file, SoundSet& set) {
    Reader r;
    r.File = file;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) r.Lines.push_back(line);
    // Blank and comment lines between blocks are skipped. If a later block throws, the sounds
    // already completed remain in the set.
    while (r.Next < r.Lines.size()) {
        std::vector<std::string> w = Words(r.Lines[r.Next++]);
        if (w.empty()) continue;
        if (w[0] == "effect") ParseEffect(r, w, set);
        else if (w[0] == "music") ParseMusic(r, w, set);
        else r.Fail("unknown statement \"" + w[0] + "\" (effect or music)");
    }
}

}  // namespace sounds
