#include "framework/i18n/LmI18NMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceLanguage.h"
#include "framework/i18n/LmLang.h"
#include "framework/save/LmSaveMgr.h"
#include "tables/LmCfgUtils.h"

namespace {

constexpr const char* CurLangKey = "CurLang";

}  // namespace

void LmI18NMgr::Init() {
    ISave& save = LmSaveMgr::Instance();
    _curLang = save.LoadString(CurLangKey, "");
    if (!_curLang.empty()) return;
    _curLang = LmLang::CodeOf(engine::DeviceLanguage::Current()).value_or(LmLang::Zh);
    save.SaveString(CurLangKey, _curLang);
}

std::string LmI18NMgr::GetStr(const std::string& key) {
    const cfgs::I18NStr* row = cfgs::LmCfgUtils::IsLoaded() ? cfgs::LmCfgUtils::Tables().TbI18NStr.Find(key) : nullptr;
    if (!row) {
        if (_warnedKeys.insert(key).second) engine::Log::Warning("i18n: no string for key '" + key + "'");
        return key;
    }
    if (_curLang == LmLang::Zh) return row->Zh;
    if (_curLang == LmLang::En) return row->En;
    return "";
}
