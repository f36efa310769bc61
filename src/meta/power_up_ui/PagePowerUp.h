#pragma once
// The power-up shop: every power-up row unlocked by itself or by the achievements, a
// panel for the selected one (icon, name, description) and its buy button with the price
// of the next level; at the last level the button goes. A rewarded video (ad 2) resets
// every power-up and refunds all the gold they cost. The shop plays its own music and
// gives the home music back when closed.
//
// Affordability is the price's colour, kept in step with the gold. The selected row is the
// row last selected, not whatever its entry shows after the list has scrolled.
//
// Template fields: textGold, vList, imgIcon, textName, textDesc, btnPowerUp, textPrice.
// Bindable: OnClickBtnPowerUp, OnClickBtnReset, OnClickBtnClose.
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmVirtualList.h"

namespace cfgs {
struct PowerUp;
}
class PowerUpItem;

class PagePowerUp : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Home/PagePowerUp.prefab";
    static constexpr const char* CommonAtlas = "Assets/Atlas/Common.spriteatlasv2";
    static constexpr const char* BgmPowerUp = "Assets/Audios/bgm_powerUp.ogg";
    static constexpr const char* SoundFix = "Assets/Audios/sound_fix.ogg";
    static constexpr const char* SelectPowerUpEvent = "SelectPowerUp";
    static constexpr int32_t ResetAdId = 2;

    engine::Ref<engine::ui::Text> textGold;
    engine::Ref<LmVirtualList> vList;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textDesc;
    engine::Ref<engine::Node> btnPowerUp;
    engine::Ref<engine::ui::Text> textPrice;

    // The rows the shop lists, in table order.
    static std::vector<const cfgs::PowerUp*> ListedRows();

    void OnClickBtnPowerUp();
    void OnClickBtnReset();
    void OnClickBtnClose() override;

    int32_t Cost() const { return _cost; }
    const cfgs::PowerUp* SelectedCfg() const { return _selectedCfg; }
    bool PriceAffordable() const;
    PowerUpItem* SelectedEntry() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::ClassBuilder<PagePowerUp>& c);

private:
    void _onSelectPowerUp(LmEventArgs& args);
    void _onGold(LmEventArgs& args);
    void _onAd(LmEventArgs& args);
    void _onUpdateLang(LmEventArgs& args);
    void _select(PowerUpItem* item);
    void _updateInfo();
    void _colourPrice();

    const cfgs::PowerUp* _selectedCfg = nullptr;
    int32_t _cost = 0;
};
