#pragma once
// The evolved aura: 1008's always-up aura; its bullet (BulletCtrl2008) grows with the
// healing the tank has received and lets kills drop small healing pickups.
#include "fight/weapons/WeaponCtrl1008.h"

class WeaponCtrl2008 : public WeaponCtrl1008 {};
