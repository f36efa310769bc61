// The end of a fight on the shipped templates and tables: a fight on level 1, left as the
// pause popup leaves it, shows its results, pays its gold, records its achievements
// and reports once; closing tears it down. Also the row texts and the rounding rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsTestDir.h"
#include "engine/render/RenderComponents.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "fight_ui/EndAchItem.h"
#include "fight_ui/EndItemItem.h"
#include "fight_ui/EndPickupItem.h"
#include "fight_ui/EndPowerUpItem.h"
#include "fight_ui/EndWeaponItem.h"
#include "fight_ui/FightUiSetup.h"
#include "fight_ui/Firework.h"
#include "fight_ui/PopupEnd.h"
#include "fight_ui/PopupEndAch.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "fight_ui/FightUiFixture.h"
#include "framework/utils/LmStrUtils.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/RunHistory.h"
#include "meta/TankMgr.h"
#include "sdk/report/LmReportMgr.h"
#include "sdk/report/LocalAnalyticsSdk.h"
#include "tables/LmCfgUtils.h"

namespace {

const cfgs::Tables& T() { return cfgs::LmCfgUtils::Tables(); }

std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }

// A shipped row template, instantiated at once under nothing.
template <class T>
T* MakeRow(const std::string& name) {
    engine::AssetInstance made =
        engine::AssetStore::Instance().Instantiate("Assets/Prefabs/FightUi/" + name + ".prefab", nullptr);
    return made.Root ? made.Root->GetComponent<T>() : nullptr;
}

// The popup reads a fight's state from the managers; the fixture sets that state up
// directly (tank 1 on level 1, with weapons mounted by hand) rather than entering a whole
// fight, so that the fight's classes stay unregistered for the other screens' tests.
class PopupEndTest : public fightuitest::FightUiFixture {
protected:
    void SetUp() override {
        FightUiFixture::SetUp();
        InitBootManagers();
        ASSERT_NE(MakeCanvas(), nullptr);
    }

    // Tank 1 on level 1 with its starting weapon, as a fight holds them.
    TankCtrl* Enter() {
        FightMgr& fight = FightMgr::Instance();
        engine::Node* node = engine::Node::Create("Tank");
        TankCtrl* tank = node->AddComponent<TankCtrl>();
        tank->Data = std::make_unique<TankData>(T().TbTank.Get(1));
        fight.TankCtrl = engine::Ref<TankCtrl>(tank);
        fight.LevelCfg = &T().TbLevel.Get(1);
        fight.GameOver = false;
        fight.FightTime = 0;
        for (int32_t id : T().TbTank.Get(1).Weapons) Mount(id);
        return tank;
    }
    static WeaponCtrl* Mount(int32_t id) {
        TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
        engine::Node* node = engine::Node::Create("Weapon" + std::to_string(id));
        node->SetParent(tank->GetNode());
        WeaponCtrl* weapon = node->AddComponent<WeaponCtrl>();
        EXPECT_TRUE(weapon->Init(id)) << id;
        tank->WeaponList.emplace_back(weapon);
        return weapon;
    }
    // The player's exit from the pause popup, then the results popup once it has arrived.
    PopupEnd* Leave() {
        FightMgr::Instance().Exit();
        Frames(20);
        return Ui().GetUIComp<PopupEnd>(PopupEnd::Prefab);
    }
    static TankCtrl* Tank() { return FightMgr::Instance().TankCtrl.Get(); }
    static int BagGold() { return BagMgr::Instance().GetItemNum(BagMgr::GoldId); }
    static std::vector<nlohmann::ordered_json> Reports(const std::string& event) {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& line : LocalAnalyticsSdk::Recorded())
            if (line["event"] == event) found.push_back(line);
        return found;
    }
};

TEST_F(PopupEndTest, LeavingShowsTheResultsAndPaysTheGoldCollectedSoFar) {
    TankCtrl* tank = Enter();
    Mount(1001);
    tank->AddItem(3001);
    tank->AddItem(3002);
    tank->AddItem(3001);  // a second level of the first
    PickupMgr& pickups = PickupMgr::Instance();
    pickups.AddGold(37);
    pickups.AddPickupCount(4003);
    pickups.AddPickupCount(4003);
    pickups.AddPickupCount(4010);
    const int gold = pickups.Gold();
    ASSERT_GT(gold, 0);
    tank->Data->Lv = 7;
    FightMgr::Instance().FightTime = 121.5f;
    const int bagBefore = BagGold();
    const int kills = MonsterMgr::Instance().KillCount();

    PopupEnd* popup = Leave();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(TextOf(popup->textTime), "01:00");
    EXPECT_EQ(TextOf(popup->textGold), std::to_string(gold));
    EXPECT_EQ(TextOf(popup->textLv), "7");
    EXPECT_EQ(TextOf(popup->textKill), std::to_string(kills));
    EXPECT_EQ(TextOf(popup->textName), T().TbTank.Get(1).Name);
    ASSERT_TRUE(popup->imgBg);
    EXPECT_TRUE(popup->imgBg->GetSprite());
    ASSERT_TRUE(popup->imgIcon);
    EXPECT_TRUE(popup->imgIcon->GetSprite());

    // One row per weapon in mounting order, per accessory, per kind of pickup.
    std::vector<EndWeaponItem*> weaponRows = Rows<EndWeaponItem>(popup->layoutWeapon);
    ASSERT_EQ(weaponRows.size(), 2u);
    EXPECT_EQ(TextOf(weaponRows[0]->textName), T().TbBook.Get(1002).Name);
    EXPECT_EQ(TextOf(weaponRows[1]->textName), T().TbBook.Get(1001).Name);
    std::vector<EndItemItem*> itemRows = Rows<EndItemItem>(popup->layoutItem);
    ASSERT_EQ(itemRows.size(), 2u);
    EXPECT_EQ(TextOf(itemRows[0]->textName), T().TbBook.Get(3001).Name);
    EXPECT_EQ(TextOf(itemRows[0]->textLv), "2");
    EXPECT_EQ(TextOf(itemRows[1]->textName), T().TbBook.Get(3002).Name);
    std::vector<EndPickupItem*> pickupRows = Rows<EndPickupItem>(popup->layoutPickup);
    ASSERT_EQ(pickupRows.size(), 2u);
    EXPECT_EQ(TextOf(pickupRows[0]->textNum), "2");
    EXPECT_EQ(TextOf(pickupRows[1]->textNum), "1");
    EXPECT_TRUE(Rows<EndPowerUpItem>(popup->layoutPowerUp).empty());  // none bought

    EXPECT_EQ(BagGold(), bagBefore + gold);
    EXPECT_EQ(AchMgr::Instance().PickUpTotalDict().at(4003), 2);
    EXPECT_TRUE(AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::PickUp, 4010));
    // Nothing of the shipped table passes in two minutes at level 7 with a fresh save.
    EXPECT_TRUE(AchMgr::Instance().PassAchSetForEnd.empty());
    ASSERT_TRUE(popup->btnAch);
    EXPECT_FALSE(popup->btnAch->ActiveSelf());
    EXPECT_FALSE(engine::AudioSystem::Silent()->IsMusicPlaying());

    std::vector<nlohmann::ordered_json> reports = Reports("结算");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["params"]["战车id"], 1);
    EXPECT_EQ(reports[0]["params"]["关卡"], 1);
    EXPECT_EQ(reports[0]["params"]["战斗时长"], 122);  // 121.5 rounds to the even 122
}

// The finished run joins the history once, with its result, numbers and final loadout, and
// is saved with the results.
TEST_F(PopupEndTest, TheFinishedRunJoinsTheHistoryOnceWithItsLoadout) {
    engine::Clock::SetFake(1'798'243'200);  // 2026-12-26 UTC
    TankCtrl* tank = Enter();
    Mount(1001)->AddDmg(4321);
    tank->AddItem(3001);
    tank->AddItem(3001);
    PickupMgr::Instance().AddGold(37);
    tank->Data->Lv = 7;
    FightMgr::Instance().FightTime = 121.5f;
    ASSERT_NE(Leave(), nullptr);
    Frames(5);

    const std::deque<RunRecord>& runs = RunHistory::Instance().Runs();
    ASSERT_EQ(runs.size(), 1u);
    const RunRecord& run = runs.back();
    EXPECT_EQ(run.Date, "20261226");
    EXPECT_EQ(run.Level, 1);
    EXPECT_EQ(run.Tank, 1);
    EXPECT_EQ(run.Result, RunResult::Exit);
    EXPECT_EQ(run.Seconds, 60);  // as the results show it: 01:00
    EXPECT_EQ(run.Lv, 7);
    EXPECT_EQ(run.Kills, MonsterMgr::Instance().KillCount());
    EXPECT_EQ(run.Gold, PickupMgr::Instance().Gold());
    EXPECT_EQ(run.Weapons, (std::vector<RunGear>{{1002, 1, 0}, {1001, 1, 4321}}));
    EXPECT_EQ(run.Items, (std::vector<RunGear>{{3001, 2, 0}}));
    EXPECT_EQ(RunHistory::Instance().BestSeconds(), (std::map<int32_t, int32_t>{{1, 60}}));
    RunHistory::Instance().Load();
    EXPECT_EQ(RunHistory::Instance().Runs().size(), 1u);
    engine::Clock::ClearFake();
}

TEST_F(PopupEndTest, PassedAchievementsAreSavedListedInTheOrderTheyPassedAndPaidOnce) {
    TankCtrl* tank = Enter();
    tank->Data->Lv = 10;                        // row 1: level 10 unlocks weapon 1011
    FightMgr::Instance().FightTime = 600.25f;  // row 30: five minutes pays 200 gold
    const int bagBefore = BagGold();
    const int gold = PickupMgr::Instance().Gold();

    PopupEnd* popup = Leave();
    ASSERT_NE(popup, nullptr);
    AchMgr& ach = AchMgr::Instance();
    for (int id : {1, 30}) EXPECT_TRUE(ach.IsPass(id)) << id;
    EXPECT_TRUE(ach.IsUnlocked(cfgs::EAchRewardType::Weapon, 1011));
    EXPECT_EQ(BagGold(), bagBefore + gold + 200);
    // Saved at once, in one write of the whole set.
    const std::string saved = LmSaveMgr::Instance().LoadString("Ach", "");
    const std::set<int> savedIds = nlohmann::json::parse(saved).get<std::set<int>>();
    for (int id : {1, 30}) EXPECT_EQ(savedIds.count(id), 1u) << saved;
    ASSERT_TRUE(popup->btnAch);
    EXPECT_TRUE(popup->btnAch->ActiveSelf());

    popup->OnClickBtnAch();
    Frames(20);
    PopupEndAch* list = Ui().GetUIComp<PopupEndAch>(PopupEnd::PopupEndAchPrefab);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(Ui().GetUI(PopupEnd::Prefab), nullptr);  // an overlay: the results stay
    std::vector<EndAchItem*> rows = Rows<EndAchItem>(list->layoutAch);
    ASSERT_EQ(rows.size(), ach.PassAchSetForEnd.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(TextOf(rows[i]->textDesc), ach.PassAchSetForEnd[i]->Desc) << i;
    // Stacked top to bottom.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i]->GetNode()->LocalPosition().y, rows[i - 1]->GetNode()->LocalPosition().y) << i;

    // Closing leaves the results; leaving the fight forgets the fight's list, not the passes.
    list->OnClickBtnClose();
    Frames(20);
    EXPECT_EQ(Ui().GetUI(PopupEnd::PopupEndAchPrefab), nullptr);
    popup = Ui().GetUIComp<PopupEnd>(PopupEnd::Prefab);
    ASSERT_NE(popup, nullptr);
    const int bagAfter = BagGold();
    popup->OnClickBtnClose();
    Frames(20);
    EXPECT_TRUE(ach.PassAchSetForEnd.empty());
    EXPECT_TRUE(ach.IsPass(30));
    EXPECT_EQ(BagGold(), bagAfter);
}

// The results are folded into the save file itself as soon as they are paid: losing the
// log beside it afterwards costs nothing of this fight.
TEST_F(PopupEndTest, ThePaidResultsReachTheSaveFileItself) {
    SettingsTestDir dir, copy;
    engine::SettingsStore::Open(dir.Path());
    Enter();
    PickupMgr::Instance().AddGold(37);
    ASSERT_NE(Leave(), nullptr);
    const int paid = BagGold();
    ASSERT_GT(paid, 0);
    // The file alone, taken while the store is open, is what a lost log leaves.
    std::filesystem::copy_file(dir.File("settings.db"), copy.File("settings.db"));
    engine::SettingsStore::Open(copy.Path());
    EXPECT_EQ(LmSaveMgr::Instance().LoadObj("Bag", std::map<int32_t, int32_t>{})[BagMgr::GoldId], paid);
    engine::SettingsStore::Close();
}

TEST_F(PopupEndTest, ClosingTearsTheFightDownOnceAndResumesTime) {
    engine::Ref<engine::Node> tankNode(Enter()->GetNode());
    PickupMgr::Instance().AddGold(10);
    PopupEnd* popup = Leave();
    ASSERT_NE(popup, nullptr);
    const int bagAfterPayout = BagGold();
    popup->OnClickBtnClose();
    popup->OnClickBtnClose();  // a second tap during the fade
    EXPECT_TRUE(Ui().IsOpenOrLoading(PopupEnd::PageHomePrefab));  // back to the home page
    Frames(30);
    EXPECT_EQ(Ui().GetUI(PopupEnd::Prefab), nullptr);
    EXPECT_TRUE(Ui().PopupKeys().empty());
    EXPECT_EQ(Ui().GetUI("Assets/Prefabs/FightUi/PageFight.prefab"), nullptr);
    EXPECT_FALSE(tankNode);
    EXPECT_EQ(MonsterMgr::Instance().MonsterCount(), 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(BagGold(), bagAfterPayout);  // paid when it opened, never again
    EXPECT_EQ(Reports("结算").size(), 1u);
}

TEST_F(PopupEndTest, PowerUpsBoughtBeforeTheFightAreListed) {
    const cfgs::PowerUp& first = T().TbPowerUp.DataList().front();
    PowerUpMgr::Instance().PowerUp(first, 0);
    PowerUpMgr::Instance().PowerUp(first, 0);
    Enter();
    PopupEnd* popup = Leave();
    ASSERT_NE(popup, nullptr);
    std::vector<EndPowerUpItem*> rows = Rows<EndPowerUpItem>(popup->layoutPowerUp);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextOf(rows[0]->textNum), "2");
    ASSERT_TRUE(rows[0]->imgIcon);
    EXPECT_TRUE(rows[0]->imgIcon->GetSprite());
}

TEST_F(PopupEndTest, TheSurvivalTimeRoundsHalfToEvenAndTheClockShowsHalfOfIt) {
    struct Case {
        float FightTime;
        int LifeTime;
        const char* Text;
    };
    for (Case c : {Case{120.5f, 120, "01:00"}, Case{121.5f, 122, "01:00"}, Case{0.5f, 0, "00:00"},
                   Case{119.6f, 120, "00:59"}, Case{1800, 1800, "15:00"}}) {
        EXPECT_EQ(PopupEnd::LifeTime(c.FightTime), c.LifeTime) << c.FightTime;
        EXPECT_EQ(PopupEnd::TimeText(c.FightTime), c.Text) << c.FightTime;
    }
}

TEST_F(PopupEndTest, WeaponRowsShowDamageTimeAndRateAndNameEvolvedWeaponsInOrange) {
    const engine::Color orange{1, 0.5f, 0, 1};
    struct Case {
        int32_t Id;
        int Dmg;
        int Frames;  // scaled frames the weapon was carried
        std::string Dps;
        engine::Color Name;
    };
    for (const Case& c : {Case{2001, 3000, 126, "1.4K", orange}, Case{1021, 500, 0, "0", engine::Color::White()}}) {
        engine::Node* node = engine::Node::Create("Weapon" + std::to_string(c.Id));
        WeaponCtrl* weapon = node->AddComponent<WeaponCtrl>();
        ASSERT_TRUE(weapon->Init(c.Id)) << c.Id;
        weapon->AddDmg(c.Dmg);
        // Carried for the frames below only: a disabled weapon's time stands still.
        if (c.Frames == 0) node->SetActive(false);
        Frames(c.Frames);
        node->SetActive(false);
        EndWeaponItem* row = MakeRow<EndWeaponItem>("EndWeaponItem");
        ASSERT_NE(row, nullptr);
        row->Init(*weapon);
        EXPECT_EQ(TextOf(row->textName), T().TbBook.Get(c.Id).Name) << c.Id;
        EXPECT_EQ(row->textName->Tint, c.Name) << c.Id;
        EXPECT_EQ(TextOf(row->textLv), "1") << c.Id;
        EXPECT_EQ(TextOf(row->textDmg), LmStrUtils::FormatNumber(static_cast<float>(c.Dmg))) << c.Id;
        EXPECT_EQ(TextOf(row->textDps), c.Dps) << c.Id;
        EXPECT_EQ(TextOf(row->textTime), c.Frames ? "00:02" : "00:00") << c.Id;
    }
    EXPECT_EQ(EndWeaponItem::DpsText(100, 0), "0");
    EXPECT_EQ(EndWeaponItem::DpsText(100, -1), "0");
    for (int id : {2000, 3000}) EXPECT_FALSE(EndWeaponItem::IsEvolved(id)) << id;
    for (int id : {2001, 2999}) EXPECT_TRUE(EndWeaponItem::IsEvolved(id)) << id;
}

TEST_F(PopupEndTest, AchievementRowsNameTheirRewardByKind) {
    struct Case {
        cfgs::EAchRewardType Type;
        int32_t Reward;
        std::string Unlock;
    };
    const std::vector<Case> cases = {
        {cfgs::EAchRewardType::Tank, 2, "解锁：" + T().TbTank.Get(2).Name},
        {cfgs::EAchRewardType::Map, 2, "解锁：" + T().TbLevel.Get(2).Name},
        {cfgs::EAchRewardType::PowerUp, T().TbPowerUp.DataList().front().Id,
         "解锁强化：" + T().TbPowerUp.DataList().front().Name},
        {cfgs::EAchRewardType::Gold, 300, "奖励：300 金币"},
        {cfgs::EAchRewardType::Weapon, 1011, "解锁：" + T().TbBook.Get(1011).Name},
        {cfgs::EAchRewardType::Item, 3015, "解锁：" + T().TbBook.Get(3015).Name},
    };
    for (const Case& c : cases) {
        cfgs::Ach row;
        row.Id = 900;
        row.Desc = "desc";
        row.RewardType = c.Type;
        row.Reward = c.Reward;
        EndAchItem* item = MakeRow<EndAchItem>("EndAchItem");
        ASSERT_NE(item, nullptr);
        item->Init(row);
        Frames(3);  // pictures load asynchronously
        EXPECT_EQ(TextOf(item->textDesc), "desc");
        EXPECT_EQ(TextOf(item->textUnlock), c.Unlock) << static_cast<int>(c.Type);
        ASSERT_TRUE(item->imgIcon);
        EXPECT_TRUE(item->imgIcon->GetSprite()) << static_cast<int>(c.Type);
    }
    // A reward whose row is missing keeps the template's texts, with one warning.
    cfgs::Ach broken;
    broken.RewardType = cfgs::EAchRewardType::Tank;
    broken.Reward = 999;
    EXPECT_EQ(EndAchItem::UnlockText(broken), "");
    EndAchItem* item = MakeRow<EndAchItem>("EndAchItem");
    ASSERT_NE(item, nullptr);
    const std::string before = TextOf(item->textUnlock);
    item->Init(broken);
    EXPECT_EQ(TextOf(item->textUnlock), before);
    EXPECT_EQ(engine::Log::CountContaining("EndAchItem"), 1);
}

TEST_F(PopupEndTest, AFireworkPlaysItsColourOnUnscaledTimeAndThenGoes) {
    engine::Time::SetTimeScale(0);  // the wanted popup holds the fight paused
    struct Case {
        int Color;
        bool Plays;
    };
    for (Case c : {Case{0, true}, Case{2, true}, Case{7, false}}) {
        Firework* firework = MakeRow<Firework>("Firework");
        ASSERT_NE(firework, nullptr);
        engine::Ref<engine::Node> node(firework->GetNode());
        firework->SetColor(c.Color);  // before its controller has loaded
        Frames(2);
        if (c.Plays) {
            ASSERT_TRUE(node) << c.Color;
            EXPECT_EQ(firework->anim->CurrentState(), "Anim" + std::to_string(c.Color));
        }
        Frames(120);
        EXPECT_FALSE(node) << c.Color;
    }
}

}  // namespace
