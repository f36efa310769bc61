// The level-up popup on the shipped templates and tables: card sets for pending level-ups,
// refreshes, a card that applies once, card texts, and what closing gives back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "fight/FightMgr.h"
#include "fight/ILvUpPopup.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight_ui/FightUiSetup.h"
#include "fight_ui/LvUpItem.h"
#include "fight_ui/PopupLvUp.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmEventMgr.h"
#include "fight_ui/FightUiFixture.h"
#include "tables/LmCfgUtils.h"

namespace {

// Accessories only: taking one needs no weapon templates.
const std::vector<int32_t> LvUpArmour = {3001, 3002, 3003};

class PopupLvUpTest : public fightuitest::FightUiFixture {
protected:
    void SetUp() override {
        FightUiFixture::SetUp();
        LmAudioMgr::Instance().Init();
        ASSERT_NE(MakeCanvas(), nullptr);
        tank = MakeFightTank();
        RogueMgr::Instance().Init();
        // Accessories only on offer, whichever weapon classes this process registered.
        for (int32_t id : RogueMgr::Instance().LvUpPool().Ids())
            if (LvUpItem::IsWeaponId(id)) RogueMgr::Instance().RemoveFromPool(id);
    }

    // Opens the popup as a level-up does and waits for its cards.
    PopupLvUp* Open(const std::vector<int32_t>& ids) {
        engine::Time::SetTimeScale(0);
        Ui().AddUI(ILvUpPopup::Prefab, LmEUiLayer::Popup, [ids](engine::Node* node) {
            if (auto* popup = dynamic_cast<ILvUpPopup*>(LmPage::Of(node))) popup->Init(ids);
        });
        Frames(20);
        return Ui().GetUIComp<PopupLvUp>(ILvUpPopup::Prefab);
    }
    static std::vector<LvUpItem*> Cards(PopupLvUp* popup) { return popup ? Rows<LvUpItem>(popup->layout) : std::vector<LvUpItem*>{}; }
    static int LvUpSounds() { return engine::AudioSystem::Silent()->EffectsPlayed("sound_lvUp"); }
    static std::string Label(PopupLvUp* popup) { return popup->textRefreshTimes->GetText(); }

    TankCtrl* tank = nullptr;
};

TEST_F(PopupLvUpTest, PendingLevelUpsShowOneCardSetEachThenTheFightResumes) {
    tank->Data->LvUpCount = 2;  // three level-ups: this set and two more
    PopupLvUp* popup = Open(LvUpArmour);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Cards(popup).size(), 3u);
    EXPECT_EQ(LvUpSounds(), 1);
    for (int set = 1; set <= 3; ++set) {
        std::vector<LvUpItem*> cards = Cards(popup);
        ASSERT_FALSE(cards.empty()) << "set " << set;
        cards.front()->OnClick();
        Frames(20);  // a player's pace: the same sound has a short cooldown
        EXPECT_EQ(tank->Data->LvUpCount, std::max(0, 2 - set)) << "set " << set;
        EXPECT_EQ(LvUpSounds(), std::min(set + 1, 3)) << "the sound restarts for each further set";
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), set < 3 ? 0 : engine::Time::TimeScale());
    }
    // Closing started with the last choice; its fade may still be running.
    for (int i = 0; i < 30 && Ui().GetUI(ILvUpPopup::Prefab); ++i) Frame();
    EXPECT_EQ(Ui().GetUI(ILvUpPopup::Prefab), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(tank->IsDaddy());  // half a second of invulnerability to step back in
    int levels = 0;
    for (const ItemData& item : tank->ItemList) levels += item.Lv();
    EXPECT_EQ(levels, 3);  // one choice applied per set
}

TEST_F(PopupLvUpTest, ACardTappedTwiceAppliesOnce) {
    tank->Data->LvUpCount = 0;
    PopupLvUp* popup = Open(LvUpArmour);
    ASSERT_NE(popup, nullptr);
    LvUpItem* card = Cards(popup).front();
    card->OnClick();
    card->OnClick();
    ASSERT_NE(tank->GetItem(card->ItemId()), nullptr);
    EXPECT_EQ(tank->GetItem(card->ItemId())->Lv(), 1);
    EXPECT_EQ(tank->ItemList.size(), 1u);
}

TEST_F(PopupLvUpTest, RefreshesRedrawWithoutUsingALevelUpAndRunOutForTheFight) {
    tank->Data->LvUpCount = 1;
    PopupLvUp* popup = Open(LvUpArmour);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Label(popup), "刷新(2/2)");
    // The ad manager announces a paid-out refresh video with "AD_3".
    LmEventMgr::Instance().Emit("AD_3");
    Frames(5);
    EXPECT_EQ(Label(popup), "刷新(1/2)");
    EXPECT_FALSE(Cards(popup).empty());
    EXPECT_EQ(tank->Data->LvUpCount, 1);
    LmEventMgr::Instance().Emit("AD_3");
    Frames(5);
    EXPECT_FALSE(popup->btnRefresh->ActiveSelf());
    // A later popup in the same fight has no refresh left either.
    Ui().RemoveUI(ILvUpPopup::Prefab, false);
    Frames(5);
    PopupLvUp* later = Open(LvUpArmour);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->btnRefresh->ActiveSelf());
}

TEST_F(PopupLvUpTest, CardsTellTheNextLevelOfWhatIsOwnedAndMarkWhatIsNew) {
    tank->AddItem(3001);
    PopupLvUp* popup = Open({3001, 3002});
    ASSERT_NE(popup, nullptr);
    std::vector<LvUpItem*> cards = Cards(popup);
    ASSERT_EQ(cards.size(), 2u);
    const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
    LvUpItem* owned = cards[0]->ItemId() == 3001 ? cards[0] : cards[1];
    LvUpItem* fresh = owned == cards[0] ? cards[1] : cards[0];
    EXPECT_EQ(owned->textLv->GetText(), "等级: 2");
    EXPECT_TRUE(owned->textLv->GetNode()->ActiveSelf());
    EXPECT_FALSE(owned->textNew->GetNode()->ActiveSelf());
    EXPECT_EQ(owned->textDesc->GetText(), t.TbItemAttr.Get(3001, 2)->Desc);
    EXPECT_EQ(owned->textName->GetText(), t.TbBook.Find(3001)->Name);
    EXPECT_TRUE(fresh->textNew->GetNode()->ActiveSelf());
    EXPECT_FALSE(fresh->textLv->GetNode()->ActiveSelf());
    EXPECT_EQ(fresh->textDesc->GetText(), t.TbBook.Find(3002)->Desc);
    // Its partner weapon is not mounted: no evolution hint.
    EXPECT_FALSE(fresh->textEvo->GetNode()->ActiveSelf());
}

TEST_F(PopupLvUpTest, NothingLeftToOfferDropsThePendingLevelUpsAndCloses) {
    tank->Data->LvUpCount = 3;
    PopupLvUp* popup = Open(LvUpArmour);
    ASSERT_NE(popup, nullptr);
    // Everything leaves the pool: the redraw a refresh makes comes back empty.
    for (int32_t id : RogueMgr::Instance().LvUpPool().Ids()) RogueMgr::Instance().RemoveFromPool(id);
    LmEventMgr::Instance().Emit("AD_3");
    Frames(30);
    EXPECT_EQ(tank->Data->LvUpCount, 0);
    EXPECT_EQ(Ui().GetUI(ILvUpPopup::Prefab), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PopupLvUpTest, ALevelUpReachedWhileThePopupIsUpWaitsItsTurn) {
    FightMgr::Instance().GameOver = false;
    ASSERT_FLOAT_EQ(tank->Data->GetAttr(cfgs::EAttrKey::ExpAdd), 25);
    tank->Data->AddExp(4);  // 5: level 2, the popup is asked for
    EXPECT_EQ(tank->Data->LvUpCount, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    tank->Data->AddExp(12);  // 15 more: level 3 while the popup still loads
    EXPECT_EQ(tank->Data->Lv, 3);
    EXPECT_EQ(tank->Data->LvUpCount, 1);  // kept for the open popup, not drawn for nobody
    Frames(20);
    PopupLvUp* popup = Ui().GetUIComp<PopupLvUp>(ILvUpPopup::Prefab);
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(Cards(popup).empty());
    Cards(popup).front()->OnClick();
    Frames(20);
    EXPECT_EQ(tank->Data->LvUpCount, 0);
    EXPECT_FALSE(Cards(popup).empty());  // the second level's cards
    EXPECT_NE(Ui().GetUI(ILvUpPopup::Prefab), nullptr);
}

// A level reached in the fight's last frame: the popup it asked for goes with the fight,
// whether it was already up or still on its way, and leaves the end's pause alone.
TEST_F(PopupLvUpTest, TheEndOfTheFightTakesTheLevelUpPopupWithIt) {
    FightMgr& fight = FightMgr::Instance();
    fight.GameOver = false;
    PopupLvUp* popup = Open(LvUpArmour);
    ASSERT_NE(popup, nullptr);
    fight.Fail();  // up when the fight ends
    Frames(3);
    EXPECT_FALSE(Ui().IsOpenOrLoading(ILvUpPopup::Prefab));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(tank->IsDaddy());

    // Asked for in the same frame, it arrives after the end: it closes itself at once.
    Ui().AddUI(ILvUpPopup::Prefab, LmEUiLayer::Popup);
    Frames(20);
    EXPECT_FALSE(Ui().IsOpenOrLoading(ILvUpPopup::Prefab));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
}

// A card tapped with no tank left does nothing, and stays a card that can be tapped.
TEST_F(PopupLvUpTest, ACardWithoutATankDoesNothing) {
    PopupLvUp* popup = Open(LvUpArmour);
    ASSERT_NE(popup, nullptr);
    LvUpItem* card = Cards(popup).front();
    FightMgr::Instance().TankCtrl = {};
    card->OnClick();
    EXPECT_TRUE(card->btn->Interactable());
    EXPECT_NE(Ui().GetUI(ILvUpPopup::Prefab), nullptr);
}

// The last card tapped while the popup still fades in: it closes once the fade is over,
// and no second card can be taken meanwhile.
TEST_F(PopupLvUpTest, ALastChoiceDuringTheOpeningFadeStillCloses) {
    tank->Data->LvUpCount = 0;
    engine::Time::SetTimeScale(0);
    Ui().AddUI(ILvUpPopup::Prefab, LmEUiLayer::Popup, [](engine::Node* node) {
        if (auto* popup = dynamic_cast<ILvUpPopup*>(LmPage::Of(node))) popup->Init(LvUpArmour);
    });
    PopupLvUp* popup = nullptr;
    for (int i = 0; i < 10 && Cards(popup).size() < 3; ++i) {
        Frame();
        popup = Ui().GetUIComp<PopupLvUp>(ILvUpPopup::Prefab);
    }
    ASSERT_EQ(Cards(popup).size(), 3u);
    ASSERT_TRUE(popup->IsFading());
    std::vector<LvUpItem*> cards = Cards(popup);
    cards[0]->OnClick();
    cards[1]->OnClick();
    EXPECT_EQ(tank->ItemList.size(), 1u);
    for (int i = 0; i < 60 && Ui().GetUI(ILvUpPopup::Prefab); ++i) Frame();
    EXPECT_EQ(Ui().GetUI(ILvUpPopup::Prefab), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
