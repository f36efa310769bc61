#pragma once
// Text for the HUD and the end popup: clock times and compact damage totals.
#include <string>

#include "framework/utils/LmTimeFormat.h"

class LmStrUtils {
public:
    // Two digits per component, each taken modulo the next unit: MmSs drops whole hours
    // (3725 s is "02:05"), HhMmSs drops whole days. Any other format prints the general
    // form "[-][d.]hh:mm:ss", with days only when there are some. MmSs and HhMmSs print
    // the magnitudes of a negative span without a sign, as a custom time-span layout does.
    static std::string FormatTime(long sec, LmTimeFormat format);
    // >= 1,000,000: millions with at most one decimal and "M"; else >= 1,000: thousands
    // the same way and "K"; else the nearest whole number. The last shown digit is
    // rounded half away from zero, after the branch is chosen (999999 is "1000K").
    // Non-finite values print "NaN", "Infinity" or "-Infinity"; there is no "-0".
    static std::string FormatNumber(float value);
};
