#pragma once
// The results of a finished fight (won, lost or left from the pause popup): level picture,
// time, gold, level, kills, the tank with its weapons and accessories, the permanent
// power-ups and the pickups collected. When it starts it pays the fight's gold into the
// bag, runs the end-of-fight achievement checks, saves what passed, adds the run to the
// history and reports the result,
// so leaving the app with it open loses nothing. Closing it tears the fight down and opens
// the home page.
//
// Invariants:
// - While it exists the game's time scale is 0; destroying it sets it back to 1.
// - The payout, the checks and the report run once, in Start, while the fight's managers
//   still hold the finished fight; the close button tears the fight down once.
//
// Template fields: pWeaponItem, pItemItem, pPowerUpItem, pPickupItem (row template
// addresses), imgBg, textTime, textGold, textLv, textKill, imgIcon, textName,
// layoutWeapon, layoutItem, layoutPowerUp, layoutPickup (rows are appended in order),
// btnAch (shown only when achievements passed). Bindable: OnClickBtnClose, OnClickBtnAch.
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/LmPopup.h"

class PopupEnd : public LmPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/FightUi/PopupEnd.prefab";
    static constexpr const char* PopupEndAchPrefab = "Assets/Prefabs/FightUi/PopupEndAch.prefab";
    static constexpr const char* LevelAtlas = "Assets/Atlas/Tank.spriteatlasv2";
    static constexpr const char* PageHomePrefab = "Assets/Prefabs/Home/PageHome.prefab";

    std::string pWeaponItem;
    std::string pItemItem;
    std::string pPowerUpItem;
    std::string pPickupItem;
    engine::Ref<engine::ui::Image> imgBg;
    engine::Ref<engine::ui::Text> textTime;
    engine::Ref<engine::ui::Text> textGold;
    engine::Ref<engine::ui::Text> textLv;
    engine::Ref<engine::ui::Text> textKill;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::Node> layoutWeapon;
    engine::Ref<engine::Node> layoutItem;
    engine::Ref<engine::Node> layoutPowerUp;
    engine::Ref<engine::Node> layoutPickup;
    engine::Ref<engine::Node> btnAch;

    // Tears the fight down, opens the home page, then fades out and goes.
    void OnClickBtnClose() override;
    void OnClickBtnAch();

    // The fight clock (two units a second) rounded to the nearest integer, ties to even:
    // the survival time the achievements and the report use.
    static int32_t LifeTime(float fightTime);
    // The clock's whole seconds as mm:ss.
    static std::string TimeText(float fightTime);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<PopupEnd>& c);
    // Registers the end of the fight's classes for templates: this popup, PopupEndAch, the
    // result rows and Firework.
    static void Register();

private:
    void _showResults();
    void _showRows();
    // Gold, achievements and the report: what the finished fight records.
    void _record();
    void _checkAchs(int32_t lifeTime);

    bool _closing = false;
};
