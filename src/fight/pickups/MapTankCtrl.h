#pragma once
// A tank standing on the map, to be won: its picture (loaded from the tank's texture) on
// the ground and an arrow with the tank icon that always shows while it is off screen.
// Reached, it opens the map-tank popup, which makes the tank the player's.
#include "fight/pickups/MapItemCtrl.h"

class MapTankCtrl : public MapItemCtrl {
public:
    static constexpr const char* ArrowIcon = "tank";

    // The ground picture of tank id.
    static std::string PictureOf(int32_t id);

    void Init(int32_t id) override;

protected:
    void _pickup() override;
};
