#pragma once
// ISave over the device's settings store (engine::SettingsStore). It holds no state: every
// call goes to the store in use at that moment, so reopening the store (another save
// directory, a test reset) never leaves it pointing at a closed one.
#include "framework/save/ISave.h"

class SaveLocal : public ISave {
public:
    void SaveInt(const std::string& key, int value) override;
    int LoadInt(const std::string& key, int defaultValue) override;
    void SaveFloat(const std::string& key, float value) override;
    float LoadFloat(const std::string& key, float defaultValue) override;
    void SaveLong(const std::string& key, int64_t value) override;
    int64_t LoadLong(const std::string& key, int64_t defaultValue) override;
    void SaveString(const std::string& key, const std::string& value) override;
    std::string LoadString(const std::string& key, const std::string& defaultValue) override;
    void SaveBool(const std::string& key, bool value) override;
    bool LoadBool(const std::string& key, bool defaultValue) override;
    void ClearAll() override;
    void Checkpoint() override;
};
