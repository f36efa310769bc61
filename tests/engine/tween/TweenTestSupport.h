#pragma once
// Shared helpers of the tween tests: frames are driven through the real frame loop.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"

namespace tween_test {

constexpr float Frame60 = 1.0f / 60.0f;
constexpr float Frame9 = 1.0f / 9.0f;

inline void Frames(int frames, float dt = Frame60) { engine::Engine::Run(frames, dt); }

// Records what happened, with the frame it happened in.
struct EventLog {
    std::vector<std::string> Events;
    std::vector<long long> Frames;
    void Add(const std::string& what) {
        Events.push_back(what);
        Frames.push_back(engine::Time::FrameCount());
    }
    auto Recorder(std::string what) {
        return [this, what] { Add(what); };
    }
};

}  // namespace tween_test
