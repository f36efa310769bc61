/*
 * Turns linear progress into eased progress through a table of functions indexed by the enum's
 * integer value. Evaluate settles the ends and bad input first, so the curves only see t strictly
 * between 0 and 1. The assertion compares just the counts, so a reordered enum needs the table
 * reordered with it.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {
namespace {

using Curve = double (*)(double t, double s);
constexpr double PiD = 3.14159265358979323846;

// Four parabolas of equal steepness, each shifted to its own low point and lifted. Since n equals
// d * d, neighbouring arcs meet at exactly 1 in theory. For t = 0.5 the second arc applies: t
// becomes about -0.04545, and the result is 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// One entry per Ease value, in declaration order (checked below).
constexpr Curve Curves[] = {
    [](double t, double) { return t; },
    [](double t, double) { return 1 - std::cos(t * PiD / 2); },
    [](double t, double) { return std::sin(t * PiD / 2); },
    [](double t, double) { return -(std::cos(PiD * t) - 1) / 2; },
    [](double t, double) { return t * t; },
    [](double t, double) { return 1 - (1 - t) * (1 - t); },
    [](double t, double) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; },
    [](double t, double) { return t * t * t; },
    [](double t, double) { return 1 - std::pow(1 - t, 3); },
    [](double t, double) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; },
    [](double t, double) { return std::pow(t, 4); },
    [](double t, double) { return 1 - std::pow(1 - t, 4); },
    [](double t, double) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; },
    [](double t, double) { return std::pow(t, 5); },
    [](double t, double) { return 1 - std::pow(1 - t, 5); },
    [](double t, double) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; },
    [](double t, double) { return std::pow(2, 10 * t - 10); },
    [](double t, double) { return 1 - std::pow(2, -10 * t); },
    [](double t, double) {
        return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    },
    [](double t, double) { return 1 - std::sqrt(1 - t * t); },
    [](double t, double) { return std::sqrt(1 - (t - 1) * (t - 1)); },
    [](double t, double) {
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                       : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    },
    [](double t, double s) { return (s + 1) * t * t * t - s * t * t; },
    [](double t, double s) { return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2); },
    [](double t, double s) {
        // Each half is drawn at half height, so the overshoot is enlarged to keep the swing near
        // 10 %: the default s gives c of about 2.595, a dip of about 0.2 before halving.
        const double c = s * 1.525;
        return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                       : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    },
    [](double t, double) {
        // The 10.75 phase brings the sine to -1 as t nears 1, so the growing swing ends at 1.
        return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * PiD / 3));
    },
    [](double t, double) {
        return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * PiD / 3)) + 1;
    },
    [](double t, double) {
        const double c = 2 * PiD / 4.5;
        return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                       : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
    },
    [](double t, double) { return 1 - OutBounce(1 - t); },
    [](double t, double) { return OutBounce(t); },
    [](double t, double) {
        // Both halves meet at 0.5; t = 0.75 gives (1 + 0.765625) / 2 = 0.8828125.
        return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    },
};
static_assert(sizeof(Curves) / sizeof(Curves[0]) == static_cast<size_t>(Ease::Count),
              "one curve per Ease value");

}  // namespace

// Testing !(t > 0) also sends NaN to 0. Without the fixed ends InExpo would start at 2^-10, about
// 0.00098.
double Easing::Evaluate(Ease ease, double t, double overshoot) {
    // The ends are fixed here rather than trusted to each formula's rounding.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    // A negative value wraps to a huge index, so one comparison catches both sides of the range.
    auto index = static_cast<size_t>(ease);
    if (index >= static_cast<size_t>(Ease::Count)) index = 0;
    return Curves[index](t, overshoot);
}

}  // namespace engine
