#pragma once
// The evolved returning blades: 1005's volley with stronger rows; the template keeps BulletCtrl1005.
#include "fight/weapons/WeaponCtrl1005.h"

class WeaponCtrl2005 : public WeaponCtrl1005 {};
