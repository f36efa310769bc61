/*
 * Reads one section of the settings file at a time and returns it as a checked struct. Each reader
 * gets its section from ReadSection, which parses the file afresh, then tests the required strings
 * with ReadString and the other fields by hand. The first broken rule ends the read with no value
 * and a message, so a caller never receives a half-filled struct. The path override is the only
 * state kept between calls.
 */
#include "sdk/report/SdkSettings.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/FileSource.h"
#include "engine/core/TestReset.h"

namespace {

std::string& PathOverride() {
    static std::string* path = [] {
        auto* p = new std::string;
        engine::TestReset::Register([p] { p->clear(); });
        return p;
    }();
    return *path;
}

// The section `name` of the file, or nothing with *error set.
std::optional<nlohmann::json> ReadSection(const std::string& name, std::string* error) {
    std::string path = SdkSettings::Path();
    // Lets each early exit below set the message and return nothing in one expression. A null
    // error pointer just loses the message.
    auto fail = [&](const std::string& why) -> std::optional<nlohmann::json> {
        if (error) *error = "sdk settings " + path + ": " + why;
        return std::nullopt;
    };
    std::string text;
    if (!engine::FileSource::ReadText(path, text)) return fail("cannot be read");
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("is not valid JSON");
    if (!root.is_object()) return fail("is not a JSON object");
    // The contains test must come first, because operator[] on a non-const object would insert a
    // null member for a missing name.
    if (!root.contains(name) || !root[name].is_object()) return fail("has no \"" + name + "\" section");
    return root[name];
}

// The length must match exactly: with count 5, "01234" passes, while "1234" and "12a45" fail. The
// ids stay text, so leading zeros are kept.
bool IsDigits(const std::string& text, size_t count) {
    if (text.size() != count) return false;
    // The cast matters for bytes above 0x7F: where char is signed they are negative, which
    // std::isdigit does not accept.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsHex(const std::string& text, size_t count) {
    if (text.size() != count) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Reads section.field as a string that satisfies `valid`; false with *error set otherwise.
template <class Valid>
bool ReadString(const nlohmann::json& section, const std::string& where, const char* field, const char* rule,
                Valid valid, std::string& out, std::string* error) {
    // A missing field, a value of another type and a broken rule all give the same message, and
    // out is left untouched. An appId written as the bare number 1234567 fails too, since it is
    // not a JSON string.
    auto it = section.find(field);
    if (it != section.end() && it->is_string() && valid(it->get<std::string>())) {
        out = it->get<std::string>();
        return true;
    }
    if (error) *error = "sdk settings " + SdkSettings::Path() + ": " + where + "." + field + " must be " + rule;
    return false;
}

}  // namespace

std::string SdkSettings::Path() {
    if (!PathOverride().empty()) return PathOverride();
    return (std::filesystem::path(engine::AssetCatalog::Root()) / "settings" / "sdk.json").string();
}

void SdkSettings::SetPath(const std::string& path) { PathOverride() = path; }

std::optional<SdkSettings::Ad> SdkSettings::ReadAd(std::string* error) {
    auto section = ReadSection("ad", error);
    if (!section) return std::nullopt;
    Ad ad;
    // Builds a check for a given length; n is captured by value because the check is used after
    // this lambda has returned.
    auto digits = [](size_t n) { return [n](const std::string& s) { return IsDigits(s, n); }; };
    auto nonEmpty = [](const std::string& s) { return !s.empty(); };
    // The || chain stops at the first bad field, so the message names that one and is not
    // overwritten by a later one.
    if (!ReadString(*section, "ad", "appId", "a string of 7 decimal digits", digits(7), ad.AppId, error) ||
        !ReadString(*section, "ad", "appName", "a non-empty string", nonEmpty, ad.AppName, error) ||
        !ReadString(*section, "ad", "slotId", "a string of 9 decimal digits", digits(9), ad.SlotId, error))
        return std::nullopt;
    auto mediation = section->find("mediationConfig");
    if (mediation == section->end() || !mediation->is_object()) {
        if (error) *error = "sdk settings " + Path() + ": ad.mediationConfig must be an object";
        return std::nullopt;
    }
    ad.MediationConfig = *mediation;
    auto seconds = section->find("videoSeconds");
    // Without the field the default length stays. A value that is present must be valid: 60
    // passes, while 0, 60.5 or "5" in quotes rejects the whole section.
    if (seconds != section->end()) {
        if (!seconds->is_number() || seconds->get<double>() <= 0 || seconds->get<double>() > 60) {
            if (error) *error = "sdk settings " + Path() + ": ad.videoSeconds must be a number of seconds in (0, 60]";
            return std::nullopt;
        }
        ad.VideoSeconds = seconds->get<float>();
    }
    return ad;
}

std::optional<SdkSettings::Analytics> SdkSettings::ReadAnalytics(std::string* error) {
    auto section = ReadSection("analytics", error);
    if (!section) return std::nullopt;
    Analytics analytics;
    // Both upper and lower case digits pass, and the key is kept as written.
    auto hex32 = [](const std::string& s) { return IsHex(s, 32); };
    auto nonEmpty = [](const std::string& s) { return !s.empty(); };
    if (!ReadString(*section, "analytics", "appKey", "a string of 32 hexadecimal digits", hex32, analytics.AppKey,
                    error) ||
        !ReadString(*section, "analytics", "channel", "a non-empty string", nonEmpty, analytics.Channel, error))
        return std::nullopt;
    return analytics;
}

std::optional<SdkSettings::Login> SdkSettings::ReadLogin(std::string* error) {
    auto section = ReadSection("login", error);
    if (!section) return std::nullopt;
    Login login;
    auto digits5 = [](const std::string& s) { return IsDigits(s, 5); };
    if (!ReadString(*section, "login", "gameId", "a string of 5 decimal digits", digits5, login.GameId, error))
        return std::nullopt;
    auto fail = section->find("fail");
    if (fail != section->end()) {
        // Only a JSON boolean will do: the text "true" or the number 1 rejects the whole section,
        // which also makes the login fail.
        if (!fail->is_boolean()) {
            if (error) *error = "sdk settings " + Path() + ": login.fail must be true or false";
            return std::nullopt;
        }
        login.Fail = fail->get<bool>();
    }
    return login;
}
