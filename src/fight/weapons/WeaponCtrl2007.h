#pragma once
// The evolved fan: 1007's volley with the shots 10 degrees apart.
#include "fight/weapons/WeaponCtrl1007.h"

class WeaponCtrl2007 : public WeaponCtrl1007 {
public:
    static constexpr int FanSpacing = 10;
    engine::Vec3 _calcDir() override;
};
