#pragma once
// What the fight needs of the wanted popup, which lives with the other screens above the
// fight: a boss's reward marker opens it by path and hands it the boss's bounty. The popup
// draws and applies the rewards itself, and resumes the fight when it closes.
namespace cfgs {
struct BossData;
}

class IWantedPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/FightUi/PopupWanted.prefab";

    // Called once, when the popup has loaded: the bounty of the boss whose marker was taken.
    virtual void Init(const cfgs::BossData& bossData) = 0;

protected:
    ~IWantedPopup() = default;
};
