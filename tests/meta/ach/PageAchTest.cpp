// The achievements page: what each reward type shows, which rows carry the passed mark,
// the list's recycling over all rows, and the music in and out.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "meta/AchMgr.h"
#include "meta/FixtureTables.h"
#include "meta/ach/AchItem.h"
#include "meta/ach/PageAch.h"
#include "meta/load/HubFixture.h"
#include "tables/LmCfgUtils.h"

namespace hubtest {
namespace {

using cfgs::EAchRewardType;

const cfgs::Tables& T() { return cfgs::LmCfgUtils::Tables(); }
std::string Common(const std::string& sprite) { return "Assets/Atlas/Common.spriteatlasv2[" + sprite + "]"; }

class PageAchTest : public HubFixture {
protected:
    static constexpr const char* AchPath = "BaseLayer/PageAch(Clone)";

    PageAch* OpenAch(const std::string& passed = "[]") {
        Save().SaveString("Ach", passed);
        return OpenPage<PageAch>("BtnAch", [](const PageAch& page) { return !page.vList->Items.empty(); });
    }
    static std::vector<AchItem*> Entries(PageAch& page) {
        std::vector<AchItem*> out;
        for (auto& ref : page.vList->Items) out.push_back(dynamic_cast<AchItem*>(ref.Get()));
        return out;
    }
};

// One row of each reward type, against the row of the thing it rewards.
TEST(AchItemView, EachRewardTypeShowsItsThingsNameAndPicture) {
    FixtureTables::LoadReal();
    LmI18NMgr::Instance().SetLang("zh");
    struct Case {
        int32_t row;
        EAchRewardType type;
        std::string name;
        std::string icon;
        IconSlot::Size size;
    };
    const Case cases[] = {
        {37, EAchRewardType::Tank, T().TbTank.Get(7).Name, "Assets/Textures/Tank/7_1_0.png", IconSlot::Size::Native4x},
        {5, EAchRewardType::Map, T().TbLevel.Get(3).Name, Common("level_3"), IconSlot::Size::Native},
        {3, EAchRewardType::PowerUp, "强化-" + T().TbPowerUp.Get(11).Name, Common(T().TbPowerUp.Get(11).Res),
         IconSlot::Size::Native},
        {6, EAchRewardType::Gold, "3000 金币", Common("gold"), IconSlot::Size::Native},
        {1, EAchRewardType::Weapon, T().TbBook.Get(1011).Name, Common("icon_1011"), IconSlot::Size::Native},
        {4, EAchRewardType::Item, T().TbBook.Get(3015).Name, Common("icon_3015"), IconSlot::Size::Native},
        {53, EAchRewardType::Func, T().TbBook.Get(6003).Name, Common("icon_6003"), IconSlot::Size::Native},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const cfgs::Ach& row = T().TbAch.Get(c.row);
        ASSERT_EQ(row.RewardType, c.type);
        AchItem::View view = AchItem::ViewOf(row);
        EXPECT_EQ(view.Name, c.name);
        EXPECT_EQ(view.Icon, c.icon);
        EXPECT_EQ(view.IconSize, c.size);
        // Gold is earned, everything else unlocked.
        EXPECT_EQ(view.Unlock, (c.type == EAchRewardType::Gold ? "获得条件：" : "解锁条件：") + row.Desc);
    }
}

TEST(AchItemView, ARewardWithoutItsRowShowsTheConditionAlone) {
    cfgs::Ach row;
    row.Id = 9;
    row.Desc = "单局达到10级";
    row.RewardType = EAchRewardType::Tank;
    row.Reward = 99;
    FixtureTables().Set("tbach", std::vector<cfgs::Ach>{row}).Load();
    AchItem::View view = AchItem::ViewOf(T().TbAch.Get(9));
    EXPECT_EQ(view.Name, "");
    EXPECT_EQ(view.Icon, "");
    EXPECT_EQ(view.Unlock, "解锁条件：单局达到10级");
}

TEST_F(PageAchTest, OpensToItsMusicWithTheRowsInTableOrderAndTheirPassedMarks) {
    PageAch* page = OpenAch("[2,5,37]");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Music(), "bgm_ach");
    std::vector<AchItem*> entries = Entries(*page);
    // Two columns; as many rows as the view holds plus one.
    EXPECT_EQ(page->vList->Cols(), 2);
    ASSERT_EQ(entries.size(), static_cast<size_t>(page->vList->Cols() * page->vList->Rows()));
    const auto& rows = T().TbAch.DataList();
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(entries[i], nullptr);
        EXPECT_EQ(entries[i]->Cfg, &rows[i]);
        EXPECT_EQ(entries[i]->GetNode()->Name(), "Ach_" + std::to_string(rows[i].Id));
        EXPECT_EQ(entries[i]->objEnd->ActiveSelf(), rows[i].Id == 2 || rows[i].Id == 5);
        EXPECT_EQ(entries[i]->textName->GetText(), AchItem::ViewOf(rows[i]).Name);
        EXPECT_TRUE(entries[i]->imgIcon->Enabled()) << "its picture arrived";
    }
    EXPECT_EQ(Ui().GetUIComp<PageHome>(PageHome::Prefab), Home()) << "the home page stays beneath";
}

// Scrolled to the end and back: the same entry nodes show the last rows, then the first,
// each with that row's mark and picture (none left from the row it showed before).
TEST_F(PageAchTest, ScrollingReusesTheEntriesForEveryRow) {
    PageAch* page = OpenAch("[37]");
    ASSERT_NE(page, nullptr);
    std::set<const void*> nodes;
    for (AchItem* item : Entries(*page)) nodes.insert(item->GetNode());
    page->vList->ScrollTo({0, 0}, 0);
    Frames(10);
    const auto& rows = T().TbAch.DataList();
    std::vector<AchItem*> entries = Entries(*page);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back()->Cfg, &rows.back());
    bool sawTank = false;
    for (AchItem* item : entries) {
        EXPECT_EQ(nodes.count(item->GetNode()), 1u) << "no entry node is made while scrolling";
        EXPECT_EQ(item->objEnd->ActiveSelf(), item->Cfg->Id == 37);
        EXPECT_EQ(item->IconAddress(), AchItem::ViewOf(*item->Cfg).Icon);
        // Every kind of picture fits its entry, the wide map pictures included.
        engine::Rect box = item->RT->ScreenRect(), icon = item->imgIcon->Rect().ScreenRect();
        EXPECT_TRUE(icon.x >= box.x && icon.y >= box.y && icon.x + icon.width <= box.x + box.width &&
                    icon.y + icon.height <= box.y + box.height)
            << "row " << item->Cfg->Id;
        if (item->Cfg->RewardType == EAchRewardType::Tank) {
            sawTank = true;
            // The tank picture is drawn four times its pixel size, like the art around it.
            EXPECT_EQ(item->imgIcon->Rect().SizeDelta(), (engine::Vec2{26 * 4, 24 * 4}));
        }
    }
    EXPECT_TRUE(sawTank);
    page->vList->ScrollTo({0, 1}, 0);
    Frames(10);
    entries = Entries(*page);
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i]->Cfg, &rows[i]);
}

// By keys alone: Down walks the entries to the last row, the list scrolling under the
// focus; Escape goes home as the back button does.
TEST_F(PageAchTest, TheKeysReachEveryRowAndGoBack) {
    PageAch* page = OpenAch();
    ASSERT_NE(page, nullptr);
    auto focusedRow = [] {
        engine::Node* n = engine::ui::FocusNavigator::Instance().Focused();
        auto* item = n ? n->GetComponent<AchItem>() : nullptr;
        return item && item->Cfg ? item->Cfg->Id : 0;
    };
    Press(engine::Key::Down);  // shows the mark
    // Down as far as it goes (the last row has its left entry only), then across.
    for (int i = 0; i < 60 && focusedRow() != T().TbAch.DataList().back().Id; ++i) {
        const int32_t before = focusedRow();
        Press(engine::Key::Down);
        if (focusedRow() == before) Press(i % 2 ? engine::Key::Left : engine::Key::Right);
    }
    EXPECT_EQ(focusedRow(), T().TbAch.DataList().back().Id);
    engine::Rect view = page->vList->GetNode()->Find("Viewport")->GetComponent<engine::ui::Image>()->Rect().ScreenRect();
    engine::Rect focused = engine::ui::RectTransform::Of(*engine::ui::FocusNavigator::Instance().Focused()).ScreenRect();
    EXPECT_GE(focused.y, view.y - 0.5f) << "the focused entry is in view";
    Press(engine::Key::Escape);
    Frames(3);
    EXPECT_EQ(Ui().GetUI(PageAch::Prefab), nullptr);
    EXPECT_EQ(Music(), "bgm_home");
}

TEST_F(PageAchTest, ClosingGoesBackToTheHomeMusic) {
    ASSERT_NE(OpenAch(), nullptr);
    Tap(std::string(AchPath) + "/BtnClose");
    Frames(5);
    EXPECT_EQ(Ui().GetUI(PageAch::Prefab), nullptr);
    EXPECT_EQ(Music(), "bgm_home");
    Tap(std::string(HomePath) + "/BtnAch");
    EXPECT_TRUE(RunUntil([] { return Ui().GetUI(PageAch::Prefab) != nullptr; }, 60)) << "and it opens again";
}

}  // namespace
}  // namespace hubtest
