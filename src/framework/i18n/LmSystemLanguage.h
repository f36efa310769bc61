#pragma once
// The device's system language as the localisation table knows it. Traditional Chinese
// is told apart from simplified Chinese: the game shows it in English.
#include <cstdint>

enum class LmSystemLanguage : int32_t {
    Unknown = 0,
    Chinese,            // Chinese with no script or region that decides
    ChineseSimplified,  // Hans, or a simplified region (CN, SG)
    ChineseTraditional, // Hant, or a traditional region (TW, HK, MO)
    English,
    Other,              // any other named language
};
