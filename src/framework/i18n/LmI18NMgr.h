#pragma once
// The current language and the lookup of localised strings. The language is chosen once,
// on the first start (the device's language, "zh" when the game has no code for it), saved
// as "CurLang" and kept on every later start.
//
// A key missing from the I18NStr table returns the key itself, so that a screen shows
// something recognisable, and logs one warning per key for the whole run.
#include <set>
#include <string>

#include "framework/events/LmSingleton.h"

class LmI18NMgr : public LmSingleton<LmI18NMgr> {
public:
    // Reads "CurLang"; when it is empty, takes the device's language and saves it.
    void Init();
    // The Zh or En text of the row with that key for the current language; "" for any
    // other language code. Before the tables are loaded every key counts as missing.
    std::string GetStr(const std::string& key);

    const std::string& CurLang() const { return _curLang; }

private:
    std::string _curLang;
    std::set<std::string> _warnedKeys;
};
