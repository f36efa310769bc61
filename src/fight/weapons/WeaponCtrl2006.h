#pragma once
// The evolved orbit: 1006's ring with stronger rows; the template keeps BulletCtrl1006.
#include "fight/weapons/WeaponCtrl1006.h"

class WeaponCtrl2006 : public WeaponCtrl1006 {};
