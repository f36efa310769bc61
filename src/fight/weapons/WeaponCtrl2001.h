#pragma once
// The evolved slash: the same volley as 1001; its bullet (BulletCtrl2001) heals on crits.
#include "fight/weapons/WeaponCtrl1001.h"

class WeaponCtrl2001 : public WeaponCtrl1001 {};
