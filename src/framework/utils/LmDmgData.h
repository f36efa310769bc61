#pragma once
// One hit, from whatever deals it to whatever takes it. Built fresh for every hit and
// never kept, so the source may be read as empty only if the dealer was freed meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/utils/LmEDmgType.h"

class LmDmgData {
public:
    LmDmgData() = default;
    LmDmgData(engine::Ref<engine::Component> dmgSrc, int dmg, LmEDmgType dmgType = LmEDmgType::Normal)
        : DmgSrc(dmgSrc), Dmg(dmg), DmgType(dmgType) {}

    // The bullet controller for weapon hits, the monster controller for contact hits on
    // the tank, the tank itself for reflected damage.
    engine::Ref<engine::Component> DmgSrc;
    int Dmg = 0;
    LmEDmgType DmgType = LmEDmgType::Normal;
    // True at creation; nothing changes or reads it yet.
    bool PlayAnimHurt = true;
};
