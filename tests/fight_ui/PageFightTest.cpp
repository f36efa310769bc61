// The fight HUD on the shipped templates: which row an icon joins, evolutions taking an
// icon away, the clock on scaled time, and the figures read on their events.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/ui/UiDrawer.h"
#include "fight/FightPreload.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAutomation.h"
#include "framework/ui/LmJoystickData.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/pickups/PickupMgr.h"
#include "fight_ui/FightUiSetup.h"
#include "fight_ui/PageFight.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "fight_ui/FightUiFixture.h"
#include "tables/LmCfgUtils.h"

namespace {

class PageFightTest : public fightuitest::FightUiFixture {
protected:
    void SetUp() override {
        FightUiFixture::SetUp();
        ASSERT_NE(MakeCanvas(), nullptr);
        ASSERT_NE(Open(PageFight::Prefab, LmEUiLayer::Base), nullptr);
        page = Ui().GetUIComp<PageFight>(PageFight::Prefab);
        ASSERT_NE(page, nullptr);
    }

    static void Emit(const std::string& event, LmEventArgs args = {}) { LmEventMgr::Instance().Emit(event, args); }
    // Names of the icon ids under a row, in child order.
    std::vector<int> RowIds(engine::Node* row) {
        std::vector<int> ids;
        for (int i = 0; i < row->ChildCount(); ++i)
            if (const BagItem* icon = row->Child(i)->GetComponent<BagItem>()) ids.push_back(icon->ItemId());
        return ids;
    }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->GetText() : "?"; }

    PageFight* page = nullptr;
};

TEST_F(PageFightTest, WeaponIdsJoinTheWeaponRowAndEveryOtherIdTheAccessoryRow) {
    struct Case {
        int Id;
        bool Weapon;
    };
    for (Case c : {Case{1000, false}, Case{1001, true}, Case{2999, true}, Case{3000, false}})
        EXPECT_EQ(PageFight::IsWeaponId(c.Id), c.Weapon) << c.Id;
    for (int id : {1001, 2001, 3001}) Emit("AddBagItem", {id});
    Frames(5);
    EXPECT_EQ(RowIds(page->layoutWeapon.Get()), (std::vector<int>{1001, 2001}));
    EXPECT_EQ(RowIds(page->layoutItem.Get()), (std::vector<int>{3001}));
    // The icon shows its Book row's picture at its native size, left to right in the row.
    BagItem* second = page->IconOf(2001);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->img);
    EXPECT_TRUE(second->img->GetSprite());
    EXPECT_GT(second->GetNode()->LocalPosition().x, page->IconOf(1001)->GetNode()->LocalPosition().x);
}

TEST_F(PageFightTest, AnEvolvedWeaponTakesItsBaseIconAwayAndComesLast) {
    for (int id : {1001, 1002}) Emit("AddBagItem", {id});
    Frames(5);
    Emit("EvoWeapon", {1001});
    Emit("AddBagItem", {2001});
    Frames(5);
    EXPECT_EQ(page->IconOf(1001), nullptr);
    EXPECT_EQ(RowIds(page->layoutWeapon.Get()), (std::vector<int>{1002, 2001}));
    // Without an id, or for an id without an icon, nothing happens.
    Emit("EvoWeapon");
    Emit("EvoWeapon", {1500});
    Emit("AddBagItem");
    Frames(5);
    EXPECT_EQ(RowIds(page->layoutWeapon.Get()), (std::vector<int>{1002, 2001}));
}

TEST_F(PageFightTest, TheClockShowsFightSecondsAndStandsStillWhilePaused) {
    FightMgr::Instance().FightTime = 250;  // clock units run at twice the seconds
    Seconds(1.05);
    EXPECT_EQ(TextOf(page->textTime), "02:05");
    engine::Time::SetTimeScale(0);
    FightMgr::Instance().FightTime = 400;
    Seconds(3);
    EXPECT_EQ(TextOf(page->textTime), "02:05");
    engine::Time::SetTimeScale(1);
    Seconds(1.05);
    EXPECT_EQ(TextOf(page->textTime), "03:20");
}

TEST_F(PageFightTest, FiguresFollowTheirEventsOnly) {
    TankCtrl* tank = MakeFightTank();
    tank->Data->Lv = 7;
    tank->Data->CurExp = 3;
    tank->Data->LvUpExp = 12;
    EXPECT_EQ(TextOf(page->textLv), "等级1");  // the template's text until the first event
    Emit("UpdateExp");
    EXPECT_EQ(TextOf(page->textLv), "等级7");
    EXPECT_FLOAT_EQ(page->imgExp->FillAmount(), 0.25f);

    PickupMgr::Instance().AddGold(40);
    EXPECT_EQ(TextOf(page->textGold), std::to_string(PickupMgr::Instance().Gold()));
    EXPECT_NE(TextOf(page->textGold), "0");
}

TEST_F(PageFightTest, ANewLanguageRewritesTheLevelBadge) {
    MakeFightTank()->Data->Lv = 12;
    Emit("UpdateExp");
    EXPECT_EQ(TextOf(page->textLv), "等级12");
    LmI18NMgr::Instance().SetLang("en");
    EXPECT_EQ(TextOf(page->textLv), "Lv 12");
    LmI18NMgr::Instance().SetLang("zh");
    EXPECT_EQ(TextOf(page->textLv), "等级12");
}

TEST_F(PageFightTest, APageListensOnlyWhileEnabled) {
    const std::vector<std::string> events = {"UpdateExp", "UpdateKill", "UpdateGold", "AddBagItem", "EvoWeapon"};
    for (const std::string& e : events) EXPECT_EQ(LmEventMgr::Instance().ListenerCount(e), 1u) << e;
    page->GetNode()->SetActive(false);
    for (const std::string& e : events) EXPECT_EQ(LmEventMgr::Instance().ListenerCount(e), 0u) << e;
    page->GetNode()->SetActive(true);
    for (const std::string& e : events) EXPECT_EQ(LmEventMgr::Instance().ListenerCount(e), 1u) << e;
    // Closed, its handlers go with it: later events reach nobody (and under the sanitizer
    // an event or tick reaching the freed page would be caught here).
    Ui().RemoveUI(PageFight::Prefab, false);
    Frames(3);
    for (const std::string& e : events) EXPECT_EQ(LmEventMgr::Instance().ListenerCount(e), 0u) << e;
    Emit("AddBagItem", {1001});
    Seconds(1.5);
}

// Damage numbers and explosions pass under the HUD late in a fight: each counter must sit
// on a nearly opaque plate drawn before it and covering its glyphs, even at its widest.
TEST_F(PageFightTest, EveryCounterSitsOnAPlateThatCoversItsWidestFigure) {
    page->textTime->SetText("15:00");
    page->textKill->SetText("123456");
    page->textGold->SetText("99999");
    page->textLv->SetText("等级120");
    Frame();
    // Nodes in the order the canvas draws them.
    std::vector<engine::Node*> order;
    auto walk = [&order](auto& self, engine::Node* node) -> void {
        order.push_back(node);
        for (int i = 0; i < node->ChildCount(); ++i) self(self, node->Child(i));
    };
    walk(walk, page->GetNode());
    auto placeOf = [&order](engine::Node* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    for (const engine::Ref<engine::ui::Text>& text : {page->textTime, page->textKill, page->textGold, page->textLv}) {
        ASSERT_TRUE(text);
        engine::Node* node = text->GetNode();
        engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*node);
        const engine::Rect box = rect.ScreenRect();
        const float scale = box.width / rect.Size().x;
        const float inkW = text->Layout().Size.x * scale, inkH = 0.7f * text->FontSize * scale;
        const float cx = text->Align == engine::TextAlign::Center ? box.x + box.width / 2
                         : text->Align == engine::TextAlign::Left  ? box.x + inkW / 2
                                                                   : box.x + box.width - inkW / 2;
        const float cy = box.y + box.height / 2;
        bool covered = false;
        for (engine::Node* other : order) {
            auto* plate = other->GetComponent<engine::ui::Image>();
            if (!plate || placeOf(other) >= placeOf(node) || plate->Tint.a < 0.85f) continue;
            const engine::Rect p = engine::ui::RectTransform::Of(*other).ScreenRect();
            if (p.x <= cx - inkW / 2 && p.x + p.width >= cx + inkW / 2 && p.y <= cy - inkH / 2 && p.y + p.height >= cy + inkH / 2)
                covered = true;
        }
        EXPECT_TRUE(covered) << node->Name() << " \"" << text->GetText() << "\" has no plate under all its glyphs";
    }
}

// The fight's joystick pad lies over the whole HUD, as the fight lays it out: a tap on the
// pause button must reach the button, and a press on open ground must still steer.
TEST_F(PageFightTest, TheJoystickOverTheHudLetsItsButtonsBeTappedAndStillSteersElsewhere) {
    LmCanvas* canvas = Ui().Canvas();
    ASSERT_NE(canvas, nullptr);
    engine::AssetInstance pad =
        engine::AssetStore::Instance().Instantiate("Assets/Prefabs/Fight/FightJoystick.prefab", canvas->UiLayer.Get());
    ASSERT_TRUE(pad);
    Frame();
    engine::Node* pause = page->GetNode()->Find("BtnPause");
    ASSERT_NE(pause, nullptr);
    int clicks = 0;
    pause->GetComponent<engine::ui::Button>()->AddListener([&clicks] { ++clicks; });
    std::vector<std::string> gestures;
    engine::Vec2 dir;
    LmEventMgr& bus = LmEventMgr::Instance();
    int key = 0;
    for (const char* e : {"JoystickDown", "JoystickDrag", "JoystickUp"})
        bus.On(e, LmEventHandler::Keyed(&key, [&gestures, &dir, e](LmEventArgs& args) {
                   gestures.push_back(e);
                   if (auto* data = std::any_cast<LmJoystickData*>(&args[0])) dir = (*data)->Dir;
               }), &key);

    engine::ui::UiAutomation::TapNode(*pause);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Ui().IsOpenOrLoading(PageFight::PopupPause));  // the button's own handler ran
    EXPECT_TRUE(gestures.empty());

    // Out of the way again for the pad: the block layer its opening raised goes with it.
    Frames(20);
    ASSERT_NE(Ui().GetUI(PageFight::PopupPause), nullptr);
    Ui().RemoveUI(PageFight::PopupPause, false);
    engine::Time::SetTimeScale(1);
    Frames(2);
    ASSERT_FALSE(Ui().IsBlockLayerShown());

    // Open ground in the lower left: the pad takes the press and the drag.
    engine::ui::EventSystem& events = engine::ui::EventSystem::Instance();
    engine::Vec2 ground = engine::ui::Canvas::ScreenSize() * 0.3f;
    events.PointerDown(1, ground);
    events.PointerMove(1, ground + engine::Vec2{80, 0});
    events.PointerUp(1, ground + engine::Vec2{80, 0});
    EXPECT_EQ(gestures, (std::vector<std::string>{"JoystickDown", "JoystickDrag", "JoystickUp"}));
    EXPECT_NEAR(dir.x, 1, 1e-4f);
    EXPECT_EQ(clicks, 1);
    bus.TargetOff(&key);
}

// The figures' glyphs are drawn when the fight opens its HUD, so the clock, kills and
// gold changing later rasterise nothing.
TEST_F(PageFightTest, TheHudsFiguresShowWithoutDrawingNewGlyphs) {
    auto draw = [] {
        engine::DrawList list;
        list.TargetWidth = 1280;
        list.TargetHeight = 720;
        engine::ui::UiDrawer::Draw(list);
    };
    draw();
    std::shared_ptr<engine::Font> font = engine::Font::Default();
    ASSERT_TRUE(font);
    FightPreload::RasterizeHudGlyphs(*page->GetNode());
    const int glyphs = font->RasterizedCount();
    ASSERT_TRUE(page->textTime && page->textKill && page->textGold);
    page->textTime->SetText("59:48");
    page->textKill->SetText("1234567890");
    page->textGold->SetText("9876543210");
    draw();
    EXPECT_EQ(font->RasterizedCount(), glyphs);
}

}  // namespace
