#pragma once
// The page over a fight: experience bar and level, clock, kills, the fight's gold, one
// icon per carried weapon and accessory, and the pause button. It keeps no fight state:
// each figure is read from the fight's managers when its event says it changed, and the
// clock once a second of scaled time (so it stands still while the fight is paused).
// While it is up, the pause keys and the window losing focus pause the fight too.
//
// Invariant: while enabled, the five event handlers and the clock timer are registered
// with this page as their target; while disabled, none are.
//
// Template fields: imgExp (a Filled image), textLv, textTime, textKill, textGold,
// layoutWeapon, layoutItem (the rows icons are appended to). Bindable: OnClickBtnPause.
#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight_ui/BagItem.h"
#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPage.h"

class PageFight : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/FightUi/PageFight.prefab";
    static constexpr const char* PopupPause = "Assets/Prefabs/FightUi/PopupPause.prefab";

    engine::Ref<engine::ui::Image> imgExp;
    engine::Ref<engine::ui::Text> textLv;
    engine::Ref<engine::ui::Text> textTime;
    engine::Ref<engine::ui::Text> textKill;
    engine::Ref<engine::ui::Text> textGold;
    engine::Ref<engine::Node> layoutWeapon;
    engine::Ref<engine::Node> layoutItem;

    // The clock text: the fight clock's seconds (it runs at twice the frame time), mm:ss.
    void UpdateTime();
    void OnClickBtnPause();

    // Weapons (1001 to 2999) go to the weapon row, every other id to the accessory row.
    static bool IsWeaponId(int32_t id) { return id >= 1001 && id <= 2999; }
    // The icon filed under id, nullptr while it loads or when there is none.
    BagItem* IconOf(int32_t id) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The desktop pause: keys and the window losing focus (FightPauseMgr).
    void Update() override;

    static void Reflect(engine::ClassBuilder<PageFight>& c);

    void _onUpdateExp(LmEventArgs& args);
    void _onUpdateKill(LmEventArgs& args);
    void _onUpdateGold(LmEventArgs& args);
    void _onAddBagItem(LmEventArgs& args);
    void _onEvoWeapon(LmEventArgs& args);
    void _onUpdateLang(LmEventArgs& args);

private:
    // The badge's "等级" + level: the tank's, or 1 before a tank stands.
    void _showLv();
    engine::Task<void> _createIcon(int32_t id);

    std::map<int32_t, engine::Ref<BagItem>> _bagItemDict;
};
