#include "engine/backend/sdl/FramePacer.h"

#include <cmath>

namespace engine {

int FramePacer::Advance(double realSeconds) {
    if (realSeconds > 0) _pending += realSeconds;
    // The small slack absorbs clock jitter: a refresh a microsecond early still runs.
    double slack = _frameTime * 1e-3;
    auto due = static_cast<long long>(std::floor((_pending + slack) / _frameTime));
    if (due <= 0) return 0;
    if (due > _maxFrames) {
        _dropped += due - _maxFrames;
        _pending = 0;
        return _maxFrames;
    }
    _pending -= static_cast<double>(due) * _frameTime;
    if (_pending < 0) _pending = 0;
    return static_cast<int>(due);
}

}  // namespace engine
