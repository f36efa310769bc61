/*
 * Holds the quit request and the link opener in one shared state, which a test reset replaces
 * whole. A link goes to the opener if one is set, otherwise to a separately spawned browser
 * process.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TestReset.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
    bool Quit = false;
    Application::LinkOpener Opener;
};

AppState& State() {
    static AppState state;
    return state;
}

[[maybe_unused]] const bool resetRegistered = [] {
    TestReset::Register([] { State() = AppState{}; });
    return true;
}();

}  // namespace

void Application::Quit() { State().Quit = true; }

bool Application::QuitRequested() { return State().Quit; }

bool Application::OpenLink(const std::string& url) {
    if (State().Opener) return State().Opener(url);
    return SpawnLinkProgram(SystemBrowser, url);
}

bool Application::SpawnLinkProgram(const std::string& program, const std::string& url) {
    // posix_spawnp takes non-const pointers and needs the closing null; both strings outlive the
    // call.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("link: the browser '" + program + "' could not be started (" + std::strerror(error) +
                     "); not opened: " + url);
        return false;
    }
    // waitpid blocks until the browser exits, so it gets its own thread; pid is captured by value
    // because this function returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void Application::SetLinkOpener(LinkOpener opener) { State().Opener = std::move(opener); }

}  // namespace engine
