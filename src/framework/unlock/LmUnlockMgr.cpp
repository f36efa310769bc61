#include "framework/unlock/LmUnlockMgr.h"

#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "tables/LmCfgUtils.h"

namespace {

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

void LmUnlockMgr::Unlock(int32_t id) {
    _unlockedIdSet.insert(id);
    LmEventMgr::Instance().Emit("Unlock_" + std::to_string(id));
}

std::string LmUnlockMgr::GetUnlockTip(int32_t id) const {
    const cfgs::Unlock& row = cfgs::LmCfgUtils::Tables().TbUnlock.Get(id);
    switch (row.Cond) {
        case cfgs::EUnlockCond::EndGuide: return LmI18NMgr::Instance().GetStr("引导解锁提示");
        case cfgs::EUnlockCond::EnhanceLv:
            return ReplaceAll(LmI18NMgr::Instance().GetStr("强化解锁提示"), "#0", std::to_string(row.Value));
        default: return ReplaceAll(LmI18NMgr::Instance().GetStr("通关解锁提示"), "#0", std::to_string(row.Value));
    }
}
