#pragma once
// The freezing beam: every monster it touches freezes for the weapon's effective
// duration (unless the monster resists freezing).
#include "fight/bullets/BulletCtrl.h"

class BulletCtrl1020 : public BulletCtrl {
public:
    static constexpr const char* ClassName = "Fight.Bullets.BulletCtrl1020";

protected:
    void _extEffect(MonsterCtrl* monster) override;
};
