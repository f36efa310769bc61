#pragma once
// How soon a start reaches a screen a player feels (the home page, the first fight frame),
// logged once per process and moment as
//   boot: MOMENT (frame N) after W s (processor P s)
// W is the wall-clock time since the program's load (ProcessTime) and P the processor
// time of all its threads, both taken in the frame after the moment's first, so that
// frame is done (and in a window, presented).
#include <string>

class LmStartupLog {
public:
    LmStartupLog() = delete;

    // Called in the moment's first frame; later calls for the same moment do nothing.
    static void ReportOnce(const std::string& moment);
};
