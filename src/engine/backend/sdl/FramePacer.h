#pragma once
// Turns real time into fixed game frames. The game always advances in frames of exactly
// FrameTime; the pacer says how many are due after each display refresh. At most
// MaxFramesPerRefresh run per refresh: past that the backlog is dropped, so a stall (a
// dragged window, a slow disk) makes the game lose time instead of racing to catch up.
namespace engine {

class FramePacer {
public:
    explicit FramePacer(double frameTime = 1.0 / 60.0, int maxFramesPerRefresh = 4)
        : _frameTime(frameTime), _maxFrames(maxFramesPerRefresh) {}

    // Adds `realSeconds` of elapsed wall time; returns the frames to run now.
    int Advance(double realSeconds);
    // Seconds until the next frame is due (0 when one is due already).
    double UntilNextFrame() const { return _pending >= _frameTime ? 0 : _frameTime - _pending; }
    double FrameTime() const { return _frameTime; }
    // Frames dropped so far because a refresh asked for more than the maximum.
    long long Dropped() const { return _dropped; }

private:
    double _frameTime;
    int _maxFrames;
    double _pending = 0;
    long long _dropped = 0;
};

}  // namespace engine
