/*
 * Turns a device locale into a game language code in two steps: the locale is classed as a system
 * language, which is then looked up in a fixed table.
 */
#include "framework/i18n/LmLang.h"

const std::map<LmSystemLanguage, std::string>& LmLang::IsoDict() {
    static const std::map<LmSystemLanguage, std::string> dict = {
        {LmSystemLanguage::Chinese, Zh},
        {LmSystemLanguage::ChineseSimplified, Zh},
        {LmSystemLanguage::ChineseTraditional, En},
        {LmSystemLanguage::English, En},
    };
    return dict;
}

LmSystemLanguage LmLang::SystemLanguageOf(const engine::DeviceLanguage& device) {
    if (device.Language.empty()) return LmSystemLanguage::Unknown;
    if (device.Language == "en") return LmSystemLanguage::English;
    if (device.Language != "zh") return LmSystemLanguage::Other;
    // Tested before the simplified regions, so a locale counted as traditional never reaches them.
    if (device.IsTraditionalChinese()) return LmSystemLanguage::ChineseTraditional;
    if (device.Script == "Hans" || device.Region == "CN" || device.Region == "SG") return LmSystemLanguage::ChineseSimplified;
    return LmSystemLanguage::Chinese;
}

std::optional<std::string> LmLang::CodeOf(const engine::DeviceLanguage& device) {
    auto it = IsoDict().find(SystemLanguageOf(device));
    // Unknown and Other have no row: "fr" becomes Other and yields nothing.
    if (it == IsoDict().end()) return std::nullopt;
    return it->second;
}
