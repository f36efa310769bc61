#pragma once
// How LmStrUtils::FormatTime lays out a span. Any other value prints the general form.
enum class LmTimeFormat : int {
    MmSs = 0,    // minutes:seconds, whole hours dropped
    HhMmSs = 1,  // hours:minutes:seconds, whole days dropped
};
