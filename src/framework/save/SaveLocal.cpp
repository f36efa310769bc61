/*
 * Maps typed saves and loads onto the settings store. Ints, floats and strings pass straight
 * through, while a bool travels as an int and a 64-bit value as decimal text, so these two must be
 * read back by their matching loads. Nothing is cached here, so a load sees what the store holds
 * at that moment.
 */
#include "framework/save/SaveLocal.h"

#include <charconv>

#include "engine/platform/SettingsStore.h"

// The store writes each entry durably before returning, so no separate flush follows.

void SaveLocal::SaveInt(const std::string& key, int value) { engine::SettingsStore::Instance().SetInt(key, value); }

int SaveLocal::LoadInt(const std::string& key, int defaultValue) {
    return engine::SettingsStore::Instance().GetInt(key, defaultValue);
}

void SaveLocal::SaveFloat(const std::string& key, float value) {
    engine::SettingsStore::Instance().SetFloat(key, value);
}

float SaveLocal::LoadFloat(const std::string& key, float defaultValue) {
    return engine::SettingsStore::Instance().GetFloat(key, defaultValue);
}

void SaveLocal::SaveLong(const std::string& key, int64_t value) { SaveString(key, std::to_string(value)); }

// The kind is asked for first, so a missing key gives the default silently, whereas an entry of
// another kind still goes through GetString for its warning. The whole text must be one decimal
// number: "42" gives 42, while "42x" stops at the x and a number beyond 64 bits sets the error, so
// both give the default.
int64_t SaveLocal::LoadLong(const std::string& key, int64_t defaultValue) {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    std::optional<engine::SettingKind> kind = store.KindOf(key);
    if (!kind) return defaultValue;
    std::string text = store.GetString(key, "");  // the store warns when the key holds another type
    if (kind != engine::SettingKind::String) return defaultValue;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        engine::Log::Warning("save: entry '" + key + "' holds '" + SaveJsonBounds::Cut(text) +
                             "', not a decimal integer; using the default");
        return defaultValue;
    }
    return value;
}

void SaveLocal::SaveString(const std::string& key, const std::string& value) {
    engine::SettingsStore::Instance().SetString(key, value);
}

std::string SaveLocal::LoadString(const std::string& key, const std::string& defaultValue) {
    return engine::SettingsStore::Instance().GetString(key, defaultValue);
}

void SaveLocal::SaveBool(const std::string& key, bool value) { SaveInt(key, value ? 1 : 0); }

// Any nonzero int reads as true, so a stored 2 is true here.
bool SaveLocal::LoadBool(const std::string& key, bool defaultValue) {
    return LoadInt(key, defaultValue ? 1 : 0) != 0;
}

void SaveLocal::ClearAll() { engine::SettingsStore::Instance().DeleteAll(); }

void SaveLocal::Checkpoint() { engine::SettingsStore::Instance().Checkpoint(); }
