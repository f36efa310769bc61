/*
 * Reads options through ISave's plain loads and tells a missing key from a wrong type by passing
 * unusual defaults and checking whether they come back. When the typed probe finds nothing,
 * Present tries all three types: a hit means the key holds another type and is warned about, no
 * hit means it is missing and stays silent. A value that is found must then pass a range or choice
 * check. All of this rests on the save returning the given default for an entry of another type.
 */
#include "framework/save/SaveOption.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"

namespace {

constexpr const char* NoText = "\x01<none>";

// For a missing key the calls return INT_MIN and then INT_MAX, so the result is nullopt. A stored
// INT_MIN looks missing to the first check, but the second call returns it again and it differs
// from INT_MAX.
std::optional<int> StoredInt(ISave& save, const std::string& key) {
    // Two sentinels: an entry holding one of them still reads back as itself once.
    int a = save.LoadInt(key, INT_MIN);
    if (a != INT_MIN) return a;
    int b = save.LoadInt(key, INT_MAX);
    if (b != INT_MAX) return b;
    return std::nullopt;
}

std::optional<float> StoredFloat(ISave& save, const std::string& key) {
    float v = save.LoadFloat(key, std::numeric_limits<float>::quiet_NaN());
    // NaN compares unequal even to itself, hence std::isnan; a stored NaN therefore counts as
    // absent.
    if (std::isnan(v)) return std::nullopt;
    return v;
}

std::optional<std::string> StoredText(ISave& save, const std::string& key) {
    std::string v = save.LoadString(key, NoText);
    if (v == NoText) return std::nullopt;
    return v;
}

// Tests the optionals, not their values, so a stored 0 or an empty text counts as present.
bool Present(ISave& save, const std::string& key) {
    return StoredInt(save, key) || StoredFloat(save, key) || StoredText(save, key);
}

}  // namespace

void SaveOption::WarnInvalid(const std::string& key, const std::string& why) {
    engine::Log::Warning("save: option '" + key + "' " + why + "; using the default");
}

bool SaveOption::LoadBool(ISave& save, const std::string& key, bool defaultValue) {
    std::optional<int> v = StoredInt(save, key);
    if (!v) {
        if (Present(save, key)) WarnInvalid(key, "is not an on/off value");
        return defaultValue;
    }
    if (*v == 0 || *v == 1) return *v == 1;
    WarnInvalid(key, "holds " + std::to_string(*v) + ", not 0 or 1");
    return defaultValue;
}

int SaveOption::LoadInt(ISave& save, const std::string& key, int min, int max, int defaultValue) {
    std::optional<int> v = StoredInt(save, key);
    if (!v) {
        if (Present(save, key)) WarnInvalid(key, "is not a whole number");
        return defaultValue;
    }
    if (*v >= min && *v <= max) return *v;
    WarnInvalid(key, "holds " + std::to_string(*v) + ", outside " + std::to_string(min) + ".." + std::to_string(max));
    return defaultValue;
}

float SaveOption::LoadFloat(ISave& save, const std::string& key, float min, float max, float defaultValue) {
    std::optional<float> v = StoredFloat(save, key);
    if (!v) {
        if (Present(save, key)) WarnInvalid(key, "is not a number");
        return defaultValue;
    }
    if (*v >= min && *v <= max) return *v;
    WarnInvalid(key, "holds " + std::to_string(*v) + ", outside " + std::to_string(min) + ".." + std::to_string(max));
    return defaultValue;
}

std::string SaveOption::LoadText(ISave& save, const std::string& key) {
    std::optional<std::string> v = StoredText(save, key);
    if (!v && Present(save, key)) WarnInvalid(key, "is not text");
    return v.value_or("");
}

std::string SaveOption::LoadChoice(ISave& save, const std::string& key, const std::vector<std::string>& choices,
                                   const std::string& defaultValue) {
    std::optional<std::string> v = StoredText(save, key);
    // Empty text takes the default without a warning, unlike text that matches no choice.
    if (!v || v->empty()) {
        if (!v && Present(save, key)) WarnInvalid(key, "is not text");
        return defaultValue;
    }
    if (std::find(choices.begin(), choices.end(), *v) != choices.end()) return *v;
    WarnInvalid(key, "holds '" + SaveJsonBounds::Cut(*v, 40) + "', not one of its choices");
    return defaultValue;
}
