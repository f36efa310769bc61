/*
 * Turns locale names into a language, region and script with normalised letter case. Current
 * parses the override if one is set; otherwise it takes the first system locale whose parse yields
 * a language. An empty Language is the sign for "none" throughout, so a malformed name is passed
 * over like an empty one.
 */
#include "engine/platform/DeviceLanguage.h"

#include <cctype>
#include <optional>

#include "engine/core/TestReset.h"

namespace engine {
namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> locale;
    return locale;
}

[[maybe_unused]] const bool deviceLanguageResetRegistered = [] {
    TestReset::Register([] { DeviceLanguage::ClearOverride(); });
    return true;
}();

bool IsLetters(std::string_view text) {
    // The cast matters: isalpha is undefined for negative char values, which non-ASCII bytes can
    // be.
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    // An empty piece counts as no letters, which makes Parse refuse an empty locale.
    return !text.empty();
}

bool IsDigits(std::string_view text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !text.empty();
}

std::string Cased(std::string_view text, bool upperFirst, bool upperRest) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        out[i] = static_cast<char>((i == 0 ? upperFirst : upperRest) ? std::toupper(c) : std::tolower(c));
    }
    return out;
}


}  // namespace

bool DeviceLanguage::IsTraditionalChinese() const {
    if (Language != "zh") return false;
    // A named script outranks the region: "zh-Hans-HK" is not traditional. Exact comparison works
    // on parsed values because Parse has fixed their case.
    if (!Script.empty()) return Script == "Hant";
    return Region == "TW" || Region == "HK" || Region == "MO";
}

DeviceLanguage DeviceLanguage::Parse(std::string_view locale) {
    // Codeset and modifier carry no language: "zh_CN.UTF-8@euro" -> "zh_CN".
    locale = locale.substr(0, locale.find_first_of(".@"));
    DeviceLanguage result;
    if (locale == "C" || locale == "POSIX") return result;
    size_t start = 0;
    // The condition allows start == size, so a trailing separator as in "zh_" yields one empty
    // last piece, which matches no branch below.
    for (int part = 0; start <= locale.size(); ++part) {
        size_t end = locale.find_first_of("_-", start);
        std::string_view piece = locale.substr(start, end == std::string_view::npos ? end : end - start);
        if (part == 0) {
            // The first piece must be a code of two or three letters; otherwise the whole name is
            // refused.
            if (!IsLetters(piece) || piece.size() < 2 || piece.size() > 3) return DeviceLanguage{};
            result.Language = Cased(piece, false, false);
        } else if (piece.size() == 4 && IsLetters(piece) && result.Region.empty()) {
            // A script counts only before the region: "zh-Hant-TW" sets Hant and then TW, while in
            // "zh-TW-Hant" the last piece is ignored.
            result.Script = Cased(piece, true, false);
        } else if ((piece.size() == 2 && IsLetters(piece)) || (piece.size() == 3 && IsDigits(piece))) {
            // Two letters or three digits ("419") make a region, and the first one found stays.
            if (result.Region.empty()) result.Region = Cased(piece, true, true);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

DeviceLanguage DeviceLanguage::FirstNamed(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        DeviceLanguage language = Parse(locale);
        if (!language.Language.empty()) return language;
    }
    return DeviceLanguage{};
}

DeviceLanguage DeviceLanguage::Current() {
    if (Override()) return Parse(*Override());
    return FirstNamed(SystemLocales());
}

void DeviceLanguage::SetOverride(const std::string& locale) { Override() = locale; }

void DeviceLanguage::ClearOverride() { Override().reset(); }

}  // namespace engine
