/*
 * Sets the shared angle step before each call to 1007's direction calculation.
 */
#include "fight/weapons/WeaponCtrl2007.h"

engine::Vec3 WeaponCtrl2007::_calcDir() {
    BulletAngleOffset = FanSpacing;
    return WeaponCtrl1007::_calcDir();
}
