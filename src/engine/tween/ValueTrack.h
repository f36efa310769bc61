#pragma once
// Interpolates one value of type float, Vec2, Vec3 or Color through a getter/setter pair.
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

namespace tween_math {
template <class T>
T Add(T a, T b) { return a + b; }
template <class T>
T Sub(T a, T b) { return a - b; }
template <class T>
T Mul(T a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tween_math

template <class T>
class ValueTrack final : public TweenTrack {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Adjusts an absolute interpolation end once the start is known (shortest-way
    // rotations); the value written at progress 1 stays the end that was asked for.
    // A relative end is an exact offset and is never adjusted.
    using Resolver = std::function<void(const T& start, T& end)>;

    ValueTrack(Getter getter, Setter setter, T end, Resolver resolver = {})
        : _getter(std::move(getter)), _setter(std::move(setter)), _endInput(end),
          _resolver(std::move(resolver)) {}

    void Capture(bool relative) override {
        _start = _getter();
        _final = relative ? tween_math::Add(_start, _endInput) : _endInput;
        _end = _final;
        if (_resolver && !relative) _resolver(_start, _end);
    }

    void Apply(double t, long long loop) override {
        if (loop == 0 && t == 1) return _setter(_final);
        if (loop == 0 && t == 0) return _setter(_start);
        const T delta = tween_math::Sub(_end, _start);
        _setter(tween_math::Add(_start, tween_math::Mul(delta, static_cast<float>(loop + t))));
    }

private:
    Getter _getter;
    Setter _setter;
    T _endInput;
    Resolver _resolver;
    T _start{}, _end{}, _final{};
};

}  // namespace engine
