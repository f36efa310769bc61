#pragma once
// The evolved shell: 1002's aim at the nearest monster with stronger rows and its own art.
#include "fight/weapons/WeaponCtrl1002.h"

class WeaponCtrl2002 : public WeaponCtrl1002 {};
