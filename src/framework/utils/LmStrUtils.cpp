#include "framework/utils/LmStrUtils.h"

#include <cmath>
#include <cstdio>

namespace {

std::string TwoDigits(unsigned long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02llu", v);
    return buf;
}

// A whole double (exact below 2^53, and every double above is whole) without a fraction.
std::string Whole(double v) {
    if (v == 0) return "0";  // never "-0"
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// value / (10 * tenth) with at most one decimal. Dividing once by the size of a tenth keeps
// decimal ties exact: 1150 / 100 is exactly 11.5 and rounds up to "1.2", whereas 1150 / 1000
// in float is 1.1499999 and would round down.
std::string OneDecimal(double value, double tenth) {
    double tenths = std::round(value / tenth);  // half away from zero
    double digit = std::fmod(tenths, 10);
    std::string text = Whole((tenths - digit) / 10);
    if (digit != 0) text += "." + std::to_string(static_cast<int>(digit));
    return text;
}

}  // namespace

std::string LmStrUtils::FormatTime(long sec, LmTimeFormat format) {
    bool negative = sec < 0;
    // Magnitude in unsigned arithmetic, so the most negative long has one too.
    unsigned long long total = negative ? 0ull - static_cast<unsigned long long>(sec)
                                        : static_cast<unsigned long long>(sec);
    unsigned long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60,
                       seconds = total % 60;
    std::string hms = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    switch (format) {
    case LmTimeFormat::MmSs:
        return TwoDigits(minutes) + ":" + TwoDigits(seconds);
    case LmTimeFormat::HhMmSs:
        return hms;
    }
    return (negative ? "-" : "") + (days > 0 ? std::to_string(days) + "." : std::string()) + hms;
}

std::string LmStrUtils::FormatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    double v = value;
    if (v >= 1000000) return OneDecimal(v, 100000) + "M";
    if (v >= 1000) return OneDecimal(v, 100) + "K";
    return Whole(std::round(v));
}
