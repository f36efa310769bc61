/*
 * Turns a link's name into a checked web address and passes it to Application::OpenLink. Open
 * calls Get, which reads the file at Path, walks to the named entry and lets IsWebLink decide
 * last; the first step that fails ends the walk with an error text.
 */
#include "meta/home/TeamLinks.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/FileSource.h"
#include "engine/core/Log.h"
#include "engine/core/TestReset.h"
#include "engine/platform/Application.h"

namespace {

// A function-local static is built on first use, so callers do not depend on the order in which
// globals are initialised.
std::string& PathOverride() {
    static std::string path;
    return path;
}

[[maybe_unused]] const bool teamLinksResetRegistered = [] {
    engine::TestReset::Register([] { PathOverride().clear(); });
    return true;
}();

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string TeamLinks::Path() {
    return PathOverride().empty() ? engine::AssetCatalog::Root() + "/settings/links.json" : PathOverride();
}

void TeamLinks::SetPath(const std::string& path) { PathOverride() = path; }

bool TeamLinks::IsWebLink(const std::string& url) {
    const size_t schemeEnd = StartsWith(url, "https://") ? 8 : StartsWith(url, "http://") ? 7 : 0;
    if (schemeEnd == 0 || url.size() == schemeEnd) return false;
    // Unsigned, so bytes from 0x80 up pass; as negative chars they would count as below a space.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters
    return true;
}

std::optional<std::string> TeamLinks::Get(const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = Path() + ": " + why;
        return std::nullopt;
    };
    std::string text;
    if (!engine::FileSource::ReadText(Path(), text)) return fail("cannot be read");
    // The false turns exceptions off: malformed text gives a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("is not a JSON object");
    if (!root.contains("team") || !root["team"].is_object()) return fail("has no \"team\" object");
    const nlohmann::json& team = root["team"];
    // contains must come first, because operator[] on a const object is undefined for a missing
    // key.
    if (!team.contains(name) || !team[name].is_string()) return fail("team." + name + " is not a text");
    std::string url = team[name].get<std::string>();
    if (!IsWebLink(url)) return fail("team." + name + " is not an http or https link");
    return url;
}

void TeamLinks::Open(const std::string& name) {
    std::string error;
    std::optional<std::string> url = Get(name, &error);
    if (!url) {
        engine::Log::Warning("link: " + error);
        return;
    }
    engine::Application::OpenLink(*url);
}
