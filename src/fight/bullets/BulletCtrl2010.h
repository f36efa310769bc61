#pragma once
// The evolved ball: every bounce sets off an explosion of its weapon (WeaponCtrl2010).
#include "fight/bullets/BulletCtrl1010.h"

class BulletCtrl2010 : public BulletCtrl1010 {
protected:
    void _onBounce() override;
};
