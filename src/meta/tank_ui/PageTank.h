#pragma once
// The tank page, passed through before every fight: the list of every tank, a panel for
// the selected one (picture, name, description, starting weapon, the chosen level's
// background) and two actions: buy the tank with gold, or start the fight with it for
// 6 energy (too little opens the no-energy popup).
//
// Affordability is the price's colour as the last panel refresh set it; gold changing
// while the page is open does not recolour it (only buying changes gold here).
//
// The selected tank is the row last selected, not whatever row its entry shows now: the
// list recycles entries as it scrolls. Buying a tank already owned and starting a second
// time do nothing, so a repeated tap never spends twice.
//
// Opened on layer Base with Prefab; its opener calls Init(level) from the open callback
// (Open does both). Template fields: vList, textGold, textEnergy, imgTank, anim, imgLock,
// imgInfoBg, textName, textDesc, textWeaponName, imgWeaponIcon, btnYes, textCostEnergy,
// btnBuy, textPrice. Bindable: Init, OnClickBtnBuy, OnClickBtnYes, OnClickBtnClose.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmVirtualList.h"

namespace cfgs {
struct Tank;
}
class TankItem;

class PageTank : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/TankUi/PageTank.prefab";
    static constexpr const char* PopupNoEnergyPrefab = "Assets/Prefabs/TankUi/PopupNoEnergy.prefab";
    static constexpr const char* TankAtlas = "Assets/Atlas/Tank.spriteatlasv2";
    static constexpr const char* CommonAtlas = "Assets/Atlas/Common.spriteatlasv2";
    static constexpr const char* SelectTankEvent = "SelectTank";
    static constexpr int32_t FightEnergy = 6;

    engine::Ref<LmVirtualList> vList;
    engine::Ref<engine::ui::Text> textGold;
    engine::Ref<engine::ui::Text> textEnergy;
    engine::Ref<engine::ui::Image> imgTank;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Node> imgLock;
    engine::Ref<engine::ui::Image> imgInfoBg;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textDesc;
    engine::Ref<engine::ui::Text> textWeaponName;
    engine::Ref<engine::ui::Image> imgWeaponIcon;
    engine::Ref<engine::Node> btnYes;
    engine::Ref<engine::ui::Text> textCostEnergy;
    engine::Ref<engine::Node> btnBuy;
    engine::Ref<engine::ui::Text> textPrice;

    // Opens the page on layer Base and prepares it for the level.
    static void Open(int32_t level);
    // Locked: the row is not unlocked by itself and the achievements have not unlocked it.
    static bool IsLocked(const cfgs::Tank& row);
    // "Assets/Anims/TankUI/" + id + "_1/AnimCtrl.controller".
    static std::string AnimPath(int32_t tankId);

    void Init(int32_t level);
    void OnClickBtnBuy();
    void OnClickBtnYes();
    void OnClickBtnClose() override;

    int32_t Level() const { return _level; }
    int32_t Price() const { return _price; }
    const cfgs::Tank* SelectedCfg() const { return _selectedCfg; }
    bool PriceAffordable() const;
    // The live entry showing the selected tank, or nullptr when it has scrolled away.
    TankItem* SelectedEntry() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<PageTank>& c);

private:
    void _onSelectTank(LmEventArgs& args);
    void _onGold(LmEventArgs& args);
    void _onEnergy(LmEventArgs& args);
    // The selected tank's texts in the new language; nothing else is shown again.
    void _onUpdateLang(LmEventArgs& args);
    void _select(TankItem* item);
    void _updateInfo();
    void _showLocked();
    void _showWeapon(const cfgs::Tank& row);
    // Plays the tank's animation once its controller has loaded, if it is still the one shown.
    static engine::Task<void> _loadAnim(engine::Ref<PageTank> self, int32_t tankId);

    std::shared_ptr<const engine::AnimatorController> _animCtrl;

    const cfgs::Tank* _selectedCfg = nullptr;
    int32_t _price = 0;
    int32_t _level = 1;
    bool _starting = false;
};
