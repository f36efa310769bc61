#pragma once
// Ease curves. Every curve maps 0 to exactly 0 and 1 to exactly 1, so a tween lands on
// its end value exactly; the Back and Elastic families leave [0, 1] in between.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count,
};

class Easing {
public:
    // The swing of the Back family (about 10 % beyond the ends).
    static constexpr double DefaultOvershoot = 1.70158;

    // Eased progress of t, which is clamped to [0, 1]. overshoot shapes the Back family
    // only. An out-of-range ease value reads as Linear.
    static double Evaluate(Ease ease, double t, double overshoot = DefaultOvershoot);
};

}  // namespace engine
