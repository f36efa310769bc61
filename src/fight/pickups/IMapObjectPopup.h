#pragma once
// What the map objects need of the popups that offer what the tank found on the map (an
// accessory, a functional item, a tank). They live with the other screens above the
// fight: the object opens its popup by path and hands it the found thing's id; the popup
// resumes the fight itself when it closes.
#include <cstdint>

class IMapObjectPopup {
public:
    static constexpr const char* MapItemPrefab = "Assets/Prefabs/FightUi/PopupMapItem.prefab";
    static constexpr const char* FuncItemPrefab = "Assets/Prefabs/FightUi/PopupFuncItem.prefab";
    static constexpr const char* MapTankPrefab = "Assets/Prefabs/FightUi/PopupMapTank.prefab";

    // Called once, when the popup has loaded: an item id, a functional item id or a tank id.
    virtual void Init(int32_t id) = 0;

protected:
    ~IMapObjectPopup() = default;
};
