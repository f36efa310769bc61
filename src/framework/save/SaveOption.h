#pragma once
// Loads of the player's options, stricter than ISave's: an entry of the wrong type, or a
// value outside the option's range or choices, reads as the default and logs one warning
// naming the key. The entry itself stays until the option is next set. A missing key is
// simply the default.
#include <string>
#include <vector>

#include "framework/save/ISave.h"

class SaveOption {
public:
    SaveOption() = delete;

    // Stored as the int 1 or 0; any other int is out of range.
    static bool LoadBool(ISave& save, const std::string& key, bool defaultValue);
    static int LoadInt(ISave& save, const std::string& key, int min, int max, int defaultValue);
    static float LoadFloat(ISave& save, const std::string& key, float min, float max, float defaultValue);
    // One of `choices`; the empty string counts as missing.
    static std::string LoadChoice(ISave& save, const std::string& key, const std::vector<std::string>& choices,
                                  const std::string& defaultValue);

    // Text, "" when missing; an entry of another type warns and reads as "".
    static std::string LoadText(ISave& save, const std::string& key);

    // The warning, for owners that check a stored form of their own.
    static void WarnInvalid(const std::string& key, const std::string& why);
};
