/*
 * Keeps the unlocked ids in memory and announces each Unlock call by an event named after the id;
 * the tip comes from the id's table row, whatever its state.
 */
#include "framework/unlock/LmUnlockMgr.h"

#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "tables/LmCfgUtils.h"

void LmUnlockMgr::Unlock(int32_t id) {
    // Inserted before the emit, so a handler that asks IsUnlocked already gets true. A repeated id
    // leaves the set unchanged but emits again.
    _unlockedIdSet.insert(id);
    LmEventMgr::Instance().Emit("Unlock_" + std::to_string(id));
}

std::string LmUnlockMgr::GetUnlockTip(int32_t id) const {
    const cfgs::Unlock& row = cfgs::LmCfgUtils::Tables().TbUnlock.Get(id);
    switch (row.Cond) {
        case cfgs::EUnlockCond::EndGuide: return LmI18NMgr::Instance().GetStr("引导解锁提示");
        case cfgs::EUnlockCond::EnhanceLv:
            return LmI18NMgr::Instance().Format("强化解锁提示", {std::to_string(row.Value)});
        default: return LmI18NMgr::Instance().Format("通关解锁提示", {std::to_string(row.Value)});
    }
}
