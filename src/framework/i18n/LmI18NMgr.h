#pragma once
// The current language and the lookup of localised strings. The language is chosen once,
// on the first start (the device's language, "zh" when the game has no code for it), saved
// as "CurLang" and kept on every later start. A stored code the game has no texts for
// counts as no choice (with one warning): the device decides again.
//
// A key missing from the I18NStr table returns the key itself, so that a screen shows
// something recognisable, and logs one warning per key for the whole run. The game's own
// keys are their Chinese texts, so a missing row still reads right in Chinese.
//
// SetLang is the one way to change the language later (the options page): it saves the
// choice and emits "UpdateLang", on which every open screen refreshes its texts.
#include <initializer_list>
#include <set>
#include <string>

#include "framework/events/LmSingleton.h"

class LmI18NMgr : public LmSingleton<LmI18NMgr> {
public:
    // Reads "CurLang"; when it is empty, takes the device's language and saves it.
    void Init();
    // The Zh or En text of the row with that key for the current language; "" for any
    // other language code. Before the tables are loaded every key shows itself, unwarned.
    std::string GetStr(const std::string& key);
    // GetStr on the instance: the text a screen shows for a key (the game's own keys are
    // their Chinese texts, table names and descriptions included).
    static std::string Str(const std::string& key) { return Instance().GetStr(key); }
    // GetStr(key) with every "#0", "#1", ... replaced by the argument of that index.
    std::string Format(const std::string& key, std::initializer_list<std::string> args);
    // Switches to "zh" or "en", saves it as "CurLang" and emits "UpdateLang". The current
    // language does nothing; any other code is refused (false) and changes nothing.
    bool SetLang(const std::string& code);

    const std::string& CurLang() const { return _curLang; }

private:
    std::string _curLang;
    std::set<std::string> _warnedKeys;
};
