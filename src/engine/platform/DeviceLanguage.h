#pragma once
// The device's language: the first of the system's preferred locales (as SDL reports them:
// on a Linux desktop LANG, then the entries of LANGUAGE) that names a language ("C",
// "POSIX" and empty values name none). "zh_CN.UTF-8" gives Language "zh", Region "CN".
// Region and script are kept because the game tells traditional Chinese (which it shows in
// English) from simplified Chinese.
#include <string>
#include <string_view>
#include <vector>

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
    // The first of `locales` that names a language; none when no entry does.
    static DeviceLanguage FirstNamed(const std::vector<std::string>& locales);
    // The system's preferred locales, most preferred first ("zh_CN", "en"); provided by
    // the backend.
    static std::vector<std::string> SystemLocales();
    // Parses one locale name: "zh_CN.UTF-8", "zh_TW@euro", "zh-Hant-TW", "en".
    static DeviceLanguage Parse(std::string_view locale);
    // Tests: Current() parses this locale instead of the environment until the next reset.
    static void SetOverride(const std::string& locale);
    static void ClearOverride();
};

}  // namespace engine
