#pragma once
// Which unlock ids (rows of the Unlock table) are unlocked, and the tip that explains a
// locked one. The game's own unlocks go through the achievements; nothing in the game
// unlocks an id here today, so unlock controls keep their locked state.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/events/LmSingleton.h"

class LmUnlockMgr : public LmSingleton<LmUnlockMgr> {
public:
    const std::set<int32_t>& UnlockedIdSet() const { return _unlockedIdSet; }
    const std::vector<int32_t>& WaitShowList() const { return _waitShowList; }

    bool IsUnlocked(int32_t id) const { return _unlockedIdSet.count(id) != 0; }
    // Adds the id and emits "Unlock_" + id, which unlock controls of that id answer.
    void Unlock(int32_t id);
    // The localised condition of the Unlock row id: "引导解锁提示" for EndGuide,
    // "强化解锁提示" for EnhanceLv, "通关解锁提示" otherwise, every "#0" replaced by the row's
    // Value. A missing row raises the tables' key error.
    std::string GetUnlockTip(int32_t id) const;

private:
    std::set<int32_t> _unlockedIdSet;
    std::vector<int32_t> _waitShowList;
};
