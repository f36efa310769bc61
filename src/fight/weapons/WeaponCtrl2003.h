#pragma once
// The evolved tracer: 1003's stream with stronger rows and its own art.
#include "fight/weapons/WeaponCtrl1003.h"

class WeaponCtrl2003 : public WeaponCtrl1003 {};
