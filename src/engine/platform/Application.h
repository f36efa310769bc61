#pragma once
// The application's own lifecycle calls: quitting, and opening a link in the system's
// browser.
//
// Quit() only asks: the frame that asked runs to its end, then the run loops (window or
// headless) stop and the program leaves as if its window had closed.
//
// OpenLink starts the browser program with the link as its one argument, through an
// argument vector (posix_spawnp), never through a shell, so nothing in the link is ever
// read as a command. The game does not wait for the browser; its exit status is collected
// by a detached reaper so that no zombie is left behind. A browser program that cannot be
// started logs one warning and returns false; the game goes on.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    static void Quit();
    static bool QuitRequested();

    // Opens url with the current opener (the system's browser unless one was set).
    static bool OpenLink(const std::string& url);
    // Starts `program` (looked up on PATH) with argv {program, url}; false, with one
    // warning naming the program and the reason, when it cannot be started.
    static bool SpawnLinkProgram(const std::string& program, const std::string& url);

    // The program that opens links on this desktop.
    static constexpr const char* SystemBrowser = "xdg-open";

    // Replaces how links are opened (headless runs and tests); an empty function restores
    // the system's browser. A test reset restores it too and forgets a requested quit.
    using LinkOpener = std::function<bool(const std::string& url)>;
    static void SetLinkOpener(LinkOpener opener);
};

}  // namespace engine
