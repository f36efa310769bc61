/*
 * Shows the level buttons whose maps are unlocked and passes a chosen level on to PageTank::Open.
 * Visibility is worked out once, in Start.
 */
#include "meta/home/PageLevel.h"

#include "framework/audio/LmAudioMgr.h"
#include "meta/AchMgr.h"
#include "meta/home/PageHome.h"
#include "meta/tank_ui/PageTank.h"

void PageLevel::Reflect(engine::ClassBuilder<PageLevel>& c) {
    c.Base("LmPage").Field("list", &PageLevel::list).Method("OnClickBtnLevel", &PageLevel::OnClickBtnLevel);
}

void PageLevel::Start() {
    LmPage::Start();
    const AchMgr& ach = AchMgr::Instance();
    for (size_t i = 0; i < list.size(); ++i) {
        // The index is shifted by 3: list[0] is level 3, so list[2] shows when map 5 is unlocked.
        const auto level = static_cast<int32_t>(i) + FirstListedLevel;
        if (engine::Node* button = list[i].Get()) button->SetActive(ach.IsUnlocked(cfgs::EAchRewardType::Map, level));
    }
}

void PageLevel::OnClickBtnLevel(int32_t level) { PageTank::Open(level); }

void PageLevel::OnClickBtnClose() {
    LmPage::OnClickBtnClose();
    LmAudioMgr& audio = LmAudioMgr::Instance();
    audio.StopBgm();
    audio.PlayBgm(PageHome::BgmHome, true);
}
