/*
 * Reads the process's status text and picks out two memory figures by their line prefixes.
 */
#include "engine/platform/ProcessMemory.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// "VmRSS:	   35612 kB" -> 35612; 0 when the line is not that key's.
int64_t KbAfter(const std::string& line, const std::string& key) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (line.rfind(key, 0) != 0) return 0;
    std::istringstream in(line.substr(key.size()));
    int64_t kb = 0;
    in >> kb;
    // A value that is not a number fails the stream and reads as 0.
    return in ? kb : 0;
}

}  // namespace

ProcessMemory::Figures ProcessMemory::Parse(const std::string& statusText) {
    Figures figures;
    std::istringstream in(statusText);
    for (std::string line; std::getline(in, line);) {
        // A 0 means another key's line, so it leaves the figure alone.
        if (int64_t kb = KbAfter(line, "VmRSS:")) figures.ResidentKb = kb;
        if (int64_t kb = KbAfter(line, "VmHWM:")) figures.PeakResidentKb = kb;
    }
    return figures;
}

ProcessMemory::Figures ProcessMemory::Read() {
    std::ifstream in("/proc/self/status");
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace engine
