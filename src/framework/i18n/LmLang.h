#pragma once
// The two languages of the game, "zh" and "en", and which system languages map to them.
// A system language absent from IsoDict has no code of its own (the manager then picks "zh").
#include <map>
#include <optional>
#include <string>

#include "engine/platform/DeviceLanguage.h"
#include "framework/i18n/LmSystemLanguage.h"

class LmLang {
public:
    LmLang() = delete;

    static constexpr const char* Zh = "zh";
    static constexpr const char* En = "en";

    // Chinese and simplified Chinese -> "zh"; traditional Chinese -> "en"; English -> "en".
    static const std::map<LmSystemLanguage, std::string>& IsoDict();
    // The system language of a device locale.
    static LmSystemLanguage SystemLanguageOf(const engine::DeviceLanguage& device);
    // IsoDict's code for the device's locale, or nothing when it has none.
    static std::optional<std::string> CodeOf(const engine::DeviceLanguage& device);
};
