#pragma once
// The level-up popup: it pauses the fight and offers three or four cards; a card applies
// its choice, then the popup shows fresh cards while level-ups are pending and closes when
// none is. Twice per fight (RogueMgr::LeftRefreshTimes) a rewarded video redraws the cards
// without using up a level-up.
//
// While it is open the fight stays paused. Closing resumes it (time scale 1, music, half a
// second of invulnerability), unless the wanted popup is open: that one resumes it.
//
// Template fields: layout (the cards' row), btnRefresh, textRefreshTimes.
#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"
#include "fight/ILvUpPopup.h"
#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPopup.h"

class PopupLvUp : public LmPopup, public ILvUpPopup {
public:
    static constexpr const char* Sound = "Assets/Audios/sound_lvUp.ogg";
    static constexpr const char* PopupWanted = "Assets/Prefabs/FightUi/PopupWanted.prefab";
    static constexpr int RefreshAdId = 3;

    engine::Ref<engine::Node> layout;
    engine::Ref<engine::Node> btnRefresh;
    engine::Ref<engine::ui::Text> textRefreshTimes;

    void Init(const std::vector<int32_t>& itemList) override;
    // A card's choice was applied and level-ups remain: the next one, with the sound again.
    void Next();
    void OnClickBtnRefresh();
    // The last choice was made: closes with the fade, or once the opening fade is over if
    // it still runs (a close asked for during it would be dropped). Until then no other
    // card takes a tap.
    void Close();
    void Update() override;
    void _onAd(LmEventArgs& args);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<PopupLvUp>& c);

private:
    void _initList(const std::vector<int32_t>& itemList);
    void _initBtnState();
    // Draws new cards, or closes (dropping every pending level-up) when there are none.
    void _random();
    static engine::Task<void> _createCard(engine::Ref<engine::Node> row, int32_t id);

    bool _closing = false;
};
