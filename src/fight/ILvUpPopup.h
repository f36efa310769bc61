#pragma once
// What the fight needs of the level-up popup, which lives with the other screens above
// the fight: the tank's experience opens it by path and hands it the first choices.
#include <cstdint>
#include <vector>

class ILvUpPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/FightUi/PopupLvUp.prefab";

    // Called once, when the popup has loaded: weapon and accessory ids to offer.
    virtual void Init(const std::vector<int32_t>& itemList) = 0;

protected:
    ~ILvUpPopup() = default;
};
