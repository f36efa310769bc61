#pragma once
// A functional item lying on the map (the radar, an old map, an energy core): its Book
// icon on the ground and an arrow that always shows while it is off screen. Reached, it
// opens the functional-item popup, which records the find.
#include "fight/pickups/MapItemCtrl.h"

class FuncItemCtrl : public MapItemCtrl {
public:
    void Init(int32_t id) override;

protected:
    void _pickup() override;
};
