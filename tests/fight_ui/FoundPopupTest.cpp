// The popups of things found on the map, on the shipped templates, art and tables: what
// each shows and records, the pause with its jingle and faded music, taking an accessory
// (new, one more level, refused at its maximum, once), and who resumes the fight when
// one closes beside the bounty or level-up popup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Time.h"
#include "engine/ui/UiAutomation.h"
#include "fight/FightMgr.h"
#include "fight/ILvUpPopup.h"
#include "fight/IWantedPopup.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight/pickups/IMapObjectPopup.h"
#include "fight_ui/FightUiFixture.h"
#include "fight_ui/PopupFuncItem.h"
#include "fight_ui/PopupMapItem.h"
#include "fight_ui/PopupMapTank.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmTipsBar.h"
#include "meta/AchMgr.h"
#include "tables/Book.h"
#include "tables/Item.h"
#include "tables/LmCfgUtils.h"
#include "tables/Tank.h"

namespace {

// One simulated frame. Wait turns seconds into a whole number of these, so a wait of 0.3 s runs 18
// frames.
constexpr float Dt = 1 / 60.0f;
// Ids from different tables: Radar and Armour are looked up in TbBook, Armour in TbItem as well,
// and GhostTank in TbTank. The popup for each must be opened with an id of its own table.
constexpr int32_t Radar = 6003;
constexpr int32_t GhostTank = 5;
constexpr int32_t Armour = 3001;

// Each test starts in a running fight with a tank, an unfinished game and music playing, so a
// popup has something to pause and something to give back. The managers are singletons, which is
// why SetUp puts their state back rather than relying on what the test before left.
class FoundPopupTest : public fightuitest::FightUiFixture {
protected:
    void SetUp() override {
        FightUiFixture::SetUp();
        LmAudioMgr::Instance().Init();
        canvas = MakeCanvas();
        ASSERT_NE(canvas, nullptr);
        tank = MakeFightTank();
        // With GameOver set a found popup closes itself, as the last test shows, so the flag must
        // be down before a popup is opened.
        FightMgr::Instance().GameOver = false;
        RogueMgr::Instance().Init();
        AchMgr::Instance().Init();
        // Without a track playing, the checks that music pauses and comes back would have nothing
        // to observe.
        LmAudioMgr::Instance().PlayBgm("Assets/Audios/bgm_map1.ogg", true);
        Frames(2);
    }

    // Opens a popup as a map object does (time scale 0, then Init with the id) and waits
    // until it has loaded and started.
    template <class T>
    T* Open(const char* prefab, int32_t id) {
        // The caller stops time, not the popup. A scale of 0 seen later therefore means that
        // nothing has resumed the fight yet.
        engine::Time::SetTimeScale(0);
        // The id is captured by value because the page may arrive frames after this call.
        Ui().AddUI(prefab, LmEUiLayer::Popup, [id](engine::Node* node) {
            // The three found popups share this interface, so one path initialises them all; a
            // page that does not implement it is left without Init.
            if (auto* popup = dynamic_cast<IMapObjectPopup*>(LmPage::Of(node))) popup->Init(id);
        });
        // Stops as soon as the page is there and gives up after ten frames, so a page that never
        // arrives cannot hang the test.
        for (int i = 0; i < 10 && !Ui().GetUI(prefab); ++i) Frame();
        Frames(2);
        return Ui().GetUIComp<T>(prefab);
    }
    static void Close(const std::string& prefab) {
        Ui().RemoveUI(prefab, false);
        Frames(3);
    }
    // Rounds instead of truncating: 0.3 / Dt may come out just under 18 as a float, and a plain
    // cast would then lose a frame.
    static void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds / Dt)), Dt); }
    static engine::SilentAudio& Silent() { return *engine::AudioSystem::Silent(); }
    static const cfgs::Tables& Tables() { return cfgs::LmCfgUtils::Tables(); }
    // Level 0 stands for an accessory the tank does not carry, so tests can compare one number in
    // both cases.
    int ItemLv(int32_t id) {
        ItemData* item = tank->GetItem(id);
        return item ? item->Lv() : 0;
    }

    LmCanvas* canvas = nullptr;
    TankCtrl* tank = nullptr;
};

TEST_F(FoundPopupTest, EachPopupShowsWhatWasFoundPausesWithTheJingleAndFadesInOnUnscaledTime) {
    struct Case {
        const char* prefab;
        int32_t id;
        std::string name;
    };
    const Case cases[] = {
        {IMapObjectPopup::FuncItemPrefab, Radar, Tables().TbBook.Get(Radar).Name},
        {IMapObjectPopup::MapTankPrefab, GhostTank, Tables().TbTank.Get(GhostTank).Name},
        {IMapObjectPopup::MapItemPrefab, Armour, Tables().TbBook.Get(Armour).Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        // The silent audio keeps counting across the loop, so each case compares with its own
        // starting count.
        const int jingles = Silent().EffectsPlayed("sound_find");
        LmPopup* popup = Open<LmPopup>(c.prefab, c.id);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ClickAction, LmEPageClickAction::Block);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_TRUE(Silent().Music().Paused);
        EXPECT_EQ(Silent().EffectsPlayed("sound_find"), jingles + 1);
        // Time scale is 0 here, so a fade on scaled time would still be at its first alpha after
        // these 18 frames.
        Wait(0.3f);
        EXPECT_FLOAT_EQ(popup->Group()->Alpha, 1) << "faded in while the fight stands still";
        std::string shown;
        // The name and description sit in different fields of each popup class. If no branch
        // matches, shown stays empty and the name check below fails.
        if (auto* func = dynamic_cast<PopupFuncItem*>(popup)) {
            shown = func->textName->GetText();
            EXPECT_EQ(func->textDesc->GetText(), Tables().TbBook.Get(Radar).Desc);
            EXPECT_NE(func->img->GetSprite(), nullptr);
        } else if (auto* found = dynamic_cast<PopupMapTank*>(popup)) {
            shown = found->textName->GetText();
            EXPECT_EQ(found->textDesc->GetText(), Tables().TbTank.Get(GhostTank).Desc);
            EXPECT_NE(found->img->GetSprite(), nullptr);
        } else if (auto* item = dynamic_cast<PopupMapItem*>(popup)) {
            EXPECT_EQ(item->ItemId(), Armour);
            shown = item->item->textName->GetText();
            EXPECT_TRUE(item->item->textNew->GetNode()->ActiveSelf()) << "not carried yet";
        }
        EXPECT_EQ(shown, c.name);
        // Closing gives the fight back with a moment's safety.
        tank->SetDaddy(0);
        // The tank's safety is cleared before the close, so the IsDaddy check afterwards sees what
        // closing granted and not something left from earlier.
        Frame();
        Close(c.prefab);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_TRUE(tank->IsDaddy());
        // Both checks are needed, since a track that had been stopped would not be paused either.
        EXPECT_FALSE(Silent().Music().Paused);
        EXPECT_TRUE(Silent().Music().Playing);
    }
}

TEST_F(FoundPopupTest, FindingARadarOrATankPassesItsAchievementAndSavesItAtOnce) {
    // Both must start locked, or the checks after opening would pass without the popups doing
    // anything.
    ASSERT_FALSE(AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Func, Radar));
    ASSERT_FALSE(AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Tank, GhostTank));
    ASSERT_NE(Open<PopupFuncItem>(IMapObjectPopup::FuncItemPrefab, Radar), nullptr);
    // Checked while the popup is still open: the find is recorded on opening and does not wait for
    // the close.
    EXPECT_TRUE(AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Func, Radar));
    Close(IMapObjectPopup::FuncItemPrefab);
    ASSERT_NE(Open<PopupMapTank>(IMapObjectPopup::MapTankPrefab, GhostTank), nullptr);
    EXPECT_TRUE(AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Tank, GhostTank));
    // Already in the save store, so abandoning the fight now loses neither; a fresh start
    // reads them back.
    const std::string saved = LmSaveMgr::Instance().LoadString("Ach", "");
    EXPECT_NE(saved, "");
    AchMgr::Instance().Init();
    EXPECT_TRUE(AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Func, Radar));
    EXPECT_TRUE(AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Tank, GhostTank));
}

TEST_F(FoundPopupTest, TakingAnAccessoryAddsItOrALevelOnceAndOneAtItsMaximumIsRefused) {
    const int maxLv = Tables().TbItem.Get(Armour).MaxLv;
    // The cases need room for a second level. With a maximum of 1, going from 1 to 2 would be
    // refused instead.
    ASSERT_GT(maxLv, 1);
    struct Case {
        int before;  // the accessory's level on the tank first (0: not carried)
        int after;
        bool closes;
    };
    for (Case c : {Case{0, 1, true}, Case{1, 2, true}, Case{maxLv, maxLv, false}}) {
        SCOPED_TRACE(c.before);
        // One tank serves all three cases, so what the case before added has to go first.
        tank->ItemList.clear();
        // Each AddItem call gives one level, so starting at the maximum takes maxLv calls.
        for (int lv = 0; lv < c.before; ++lv) tank->AddItem(Armour);
        ASSERT_EQ(ItemLv(Armour), c.before);
        PopupMapItem* popup = Open<PopupMapItem>(IMapObjectPopup::MapItemPrefab, Armour);
        ASSERT_NE(popup, nullptr);
        Wait(0.3f);
        engine::Node* take = popup->GetNode()->Find("Panel/BtnGet");
        ASSERT_NE(take, nullptr);
        engine::ui::UiAutomation::TapNode(*take);
        // Just one frame, so the popup is still fading and the button still exists for the second
        // tap. Were that tap counted as well, the first case would end at level 2 instead of 1.
        Frame();
        engine::ui::UiAutomation::TapNode(*take);  // a second tap during the fade
        Wait(0.3f);
        EXPECT_EQ(ItemLv(Armour), c.after);
        EXPECT_EQ(Ui().GetUI(IMapObjectPopup::MapItemPrefab) == nullptr, c.closes);
        // A refusal leaves the popup open and the fight paused with a tip shown, so the test
        // closes it by hand before the shared check that time runs again.
        if (!c.closes) {
            EXPECT_EQ(canvas->TipsBar->Text->GetText(), PopupMapItem::FullTips);
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
            Close(IMapObjectPopup::MapItemPrefab);
        }
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    }
}

TEST_F(FoundPopupTest, TheCardItselfTakesTheAccessoryAndLeavingItTakesNothing) {
    PopupMapItem* popup = Open<PopupMapItem>(IMapObjectPopup::MapItemPrefab, Armour);
    ASSERT_NE(popup, nullptr);
    Wait(0.3f);
    engine::ui::UiAutomation::TapNode(*popup->GetNode()->Find("Panel/BtnClose"));
    Wait(0.3f);
    EXPECT_EQ(ItemLv(Armour), 0);
    EXPECT_EQ(Ui().GetUI(IMapObjectPopup::MapItemPrefab), nullptr);
    // Fetched anew, because the popup from the first half has been removed and the old pointer
    // must not be used.
    popup = Open<PopupMapItem>(IMapObjectPopup::MapItemPrefab, Armour);
    Wait(0.3f);
    engine::ui::UiAutomation::TapNode(*popup->item->GetNode());
    Wait(0.3f);
    EXPECT_EQ(ItemLv(Armour), 1);
    EXPECT_EQ(Ui().GetUI(IMapObjectPopup::MapItemPrefab), nullptr);
    EXPECT_EQ(Ui().GetUI(ILvUpPopup::Prefab), nullptr) << "the card is not a level-up choice here";
}

TEST_F(FoundPopupTest, TheLastOfTheFoundBountyAndLevelUpPopupsToCloseResumesTheFight) {
    const std::vector<int32_t> choices = {3001, 3002, 3003};
    // Stops time again as a second popup would on arrival, then opens it beside the found one. The
    // level-up popup needs its choices through Init; they are copied into the callback because it
    // may run later.
    auto openOther = [&](const std::string& prefab) {
        engine::Time::SetTimeScale(0);
        if (prefab == ILvUpPopup::Prefab)
            Ui().AddUI(prefab, LmEUiLayer::Popup, [choices](engine::Node* node) {
                if (auto* popup = dynamic_cast<ILvUpPopup*>(LmPage::Of(node))) popup->Init(choices);
            });
        else
            Ui().AddUI(prefab, LmEUiLayer::Popup);  // a bounty popup without its poster: enough to hold the fight
        Frames(10);
    };
    struct Case {
        std::string other;
        bool foundClosesFirst;
    };
    // Both partners in both closing orders, so neither kind of popup may assume that it is the
    // last one open.
    for (const Case& c : {Case{IWantedPopup::Prefab, true}, Case{IWantedPopup::Prefab, false},
                          Case{ILvUpPopup::Prefab, true}, Case{ILvUpPopup::Prefab, false}}) {
        SCOPED_TRACE(c.other + (c.foundClosesFirst ? " found first" : " found last"));
        ASSERT_NE(Open<PopupFuncItem>(IMapObjectPopup::FuncItemPrefab, Radar), nullptr);
        openOther(c.other);
        ASSERT_NE(Ui().GetUI(c.other), nullptr);
        tank->SetDaddy(0);
        Frame();
        const std::string first = c.foundClosesFirst ? IMapObjectPopup::FuncItemPrefab : c.other;
        const std::string second = c.foundClosesFirst ? c.other : IMapObjectPopup::FuncItemPrefab;
        Close(first);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_TRUE(Silent().Music().Paused);
        // Safety belongs to the moment the fight resumes, so the first close must not grant it:
        // the tank would use it up behind the popup still open.
        EXPECT_FALSE(tank->IsDaddy());
        Close(second);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_FALSE(Silent().Music().Paused);
        EXPECT_TRUE(tank->IsDaddy());
    }
}

TEST_F(FoundPopupTest, OneThatArrivesAfterTheFightEndedClosesAndLeavesThePauseAlone) {
    FightMgr::Instance().GameOver = true;
    // The result is ignored because the popup may already have closed itself, which leaves nothing
    // to return.
    Open<PopupMapTank>(IMapObjectPopup::MapTankPrefab, GhostTank);
    Frames(3);
    EXPECT_EQ(Ui().GetUI(IMapObjectPopup::MapTankPrefab), nullptr);
    // Open set this 0. A popup that resumed the fight on its way out would have turned it to 1 and
    // set an ended fight moving.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
}

}  // namespace
