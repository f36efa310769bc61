#pragma once
// The device's language, read from the environment's locale in this order: the entries of
// LANGUAGE (a colon-separated preference list), then LC_ALL, LC_MESSAGES and LANG; the first
// that names a language wins ("C", "POSIX" and empty values name none). "zh_CN.UTF-8" gives
// Language "zh", Region "CN".
// Region and script are kept because the game tells traditional Chinese (which it shows in
// English) from simplified Chinese.
#include <string>
#include <string_view>

namespace engine {

class DeviceLanguage {
public:
    std::string Language;  // lower-case ISO 639 code ("zh", "en"); empty when none is known
    std::string Region;    // upper-case region ("CN", "TW"); may be empty
    std::string Script;    // title-case script ("Hant", "Hans"); empty unless the locale names one

    // Chinese written with traditional characters: script Hant, or region TW, HK or MO
    // unless the script says Hans.
    bool IsTraditionalChinese() const;

    // The device's language (the override while one is set).
    static DeviceLanguage Current();
    // Parses one locale name: "zh_CN.UTF-8", "zh_TW@euro", "zh-Hant-TW", "en".
    static DeviceLanguage Parse(std::string_view locale);
    // Tests: Current() parses this locale instead of the environment until the next reset.
    static void SetOverride(const std::string& locale);
    static void ClearOverride();
};

}  // namespace engine
