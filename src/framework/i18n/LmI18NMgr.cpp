#include "framework/i18n/LmI18NMgr.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/DeviceLanguage.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmLang.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/save/SaveOption.h"
#include "tables/LmCfgUtils.h"

namespace {

constexpr const char* CurLangKey = "CurLang";

}  // namespace

void LmI18NMgr::Init() {
    ISave& save = LmSaveMgr::Instance();
    // A code the game has no texts for would blank every text: it counts as no choice.
    _curLang = SaveOption::LoadChoice(save, CurLangKey, {LmLang::Zh, LmLang::En}, "");
    if (!_curLang.empty()) return;
    _curLang = LmLang::CodeOf(engine::DeviceLanguage::Current()).value_or(LmLang::Zh);
    save.SaveString(CurLangKey, _curLang);
}

std::string LmI18NMgr::GetStr(const std::string& key) {
    // Before the tables are in (the boot's first frames) every key shows itself unremarked.
    if (!cfgs::LmCfgUtils::IsLoaded()) return key;
    const cfgs::I18NStr* row = cfgs::LmCfgUtils::Tables().TbI18NStr.Find(key);
    if (!row) {
        if (_warnedKeys.insert(key).second) engine::Log::Warning("i18n: no string for key '" + key + "'");
        return key;
    }
    if (_curLang == LmLang::Zh) return row->Zh;
    if (_curLang == LmLang::En) return row->En;
    return "";
}

std::string LmI18NMgr::Format(const std::string& key, std::initializer_list<std::string> args) {
    const std::string text = GetStr(key);
    std::string out;
    // One pass, so that an argument holding "#1" is shown as it is.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '#') {
            size_t end = i + 1, index = 0;
            while (end < text.size() && end - i <= 3 && std::isdigit(static_cast<unsigned char>(text[end])))
                index = index * 10 + static_cast<size_t>(text[end++] - '0');
            if (end > i + 1 && index < args.size()) {
                out += args.begin()[index];
                i = end;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

bool LmI18NMgr::SetLang(const std::string& code) {
    if (code != LmLang::Zh && code != LmLang::En) {
        engine::Log::Warning("i18n: no language '" + code + "'");
        return false;
    }
    if (code == _curLang) return true;
    _curLang = code;
    LmSaveMgr::Instance().SaveString(CurLangKey, _curLang);
    LmEventMgr::Instance().Emit("UpdateLang");
    return true;
}
