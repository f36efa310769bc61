// The book: the first entry selected on opening, locked and unlocked entries and panel,
// selection by tap and through scrolling, the two tabs and their animations, the music.
#include <gtest/gtest.h>

#include "engine/render/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmCanvas.h"
#include "meta/book/PageBook.h"
#include "meta/load/HubFixture.h"
#include "tables/Book.h"
#include "tables/LmCfgUtils.h"

namespace hubtest {
namespace {

using engine::Vec2;

// Helpers shared by the book tests. Entries are addressed in two ways: TapEntry takes a table id,
// which is part of the node's name, while Entry and YellowEntries work with data indices. With the
// rows used here, id 1001 is index 0 and id 1003 is index 2.
class PageBookTest : public HubFixture {
protected:
    static constexpr const char* BookPath = "BaseLayer/PageBook(Clone)";

    // The passed achievements are written to the save before the page is opened, so the entries
    // are first drawn with them. The wait ends once the panel has a row, so a test may read the
    // panel straight away.
    PageBook* OpenBook(const std::string& passed = "[]") {
        Save().SaveString("Ach", passed);
        return OpenPage<PageBook>("BtnBook", [](const PageBook& page) { return page.PanelRow() != nullptr; });
    }
    // Searches the live entries only, so nullptr means that no node currently shows this index,
    // not that the table lacks the row.
    static BookItem* Entry(PageBook& page, int dataIdx) {
        for (auto& ref : page.vList->Items)
            if (ref && ref->DataIdx == dataIdx) return dynamic_cast<BookItem*>(ref.Get());
        return nullptr;
    }
    static void TapEntry(int32_t id) { Tap(std::string(BookPath) + "/List/Viewport/Content/Book_" + std::to_string(id)); }
    static Vec2 Pos(const engine::Ref<engine::Node>& node) { return engine::ui::RectTransform::Of(*node).AnchoredPosition(); }
    // Entries drawn with the selection look.
    static std::vector<int> YellowEntries(PageBook& page) {
        // Holds data indices rather than positions among the nodes, so the result stays comparable
        // after the list has recycled its entries.
        std::vector<int> out;
        for (auto& ref : page.vList->Items) {
            auto* item = dynamic_cast<BookItem*>(ref.Get());
            if (item && item->LooksSelected()) out.push_back(item->DataIdx);
            // Checked for each live entry, selected or not, so every test calling this helper also
            // catches a recycled entry with only one of its two tints updated.
            if (item) { EXPECT_EQ(item->textName->Tint, item->imgBg->Tint) << "name and background agree"; }
        }
        return out;
    }
};

TEST_F(PageBookTest, OpensOnTheTankTabWithTheFirstEntrySelectedAndShown) {
    PageBook* page = OpenBook();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Music(), "bgm_book");
    EXPECT_TRUE(page->IsTank());
    const cfgs::Book& first = cfgs::LmCfgUtils::Tables().TbBook.DataList().front();
    // Compares addresses: the panel must point at the table's own row, not at a copy with equal
    // contents.
    EXPECT_EQ(page->PanelRow(), &first);
    EXPECT_EQ(page->vList->SelectedIdx(), 0);
    EXPECT_EQ(YellowEntries(*page), std::vector<int>{0});
    EXPECT_EQ(page->textName->GetText(), first.Name);
    EXPECT_EQ(page->textDesc->GetText(), first.Desc);
    EXPECT_EQ(page->textTips->GetText(), first.Tips);
    // The save holds no passed achievement here, so the first row counts as unlocked from the
    // start.
    EXPECT_FALSE(page->locked->ActiveSelf());
    ASSERT_TRUE(page->imgIcon->Enabled());
    EXPECT_EQ(page->imgIcon->GetSprite()->Name, first.Icon);
    // Every Book row in table order, as far as the list keeps entries alive.
    const auto& rows = cfgs::LmCfgUtils::Tables().TbBook.DataList();
    for (auto& ref : page->vList->Items) EXPECT_EQ(dynamic_cast<BookItem*>(ref.Get())->Cfg, &rows[ref->DataIdx]);
}

// Weapon 1011 is unlocked by achievement 1: before it, a lock and no name; selecting it
// says it is not unlocked yet.
TEST_F(PageBookTest, ALockedEntryShowsTheLockAndSelectingItSaysSo) {
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        // The fixture's SetUp has already run once for the test body. Each pass starts over, so
        // that the second opens a new page with achievement 1 passed.
        engine::Engine::ResetForTests();
        SetUp();
        PageBook* page = OpenBook(unlocked ? "[1]" : "[]");
        ASSERT_NE(page, nullptr);
        // Looked up by node name without scrolling, so the entry for 1011 has to be among those
        // alive when the page opens.
        BookItem* entry = dynamic_cast<BookItem*>(page->vList->GetNode()->Find("Viewport/Content/Book_1011")->GetComponent<LmVirtualListItem>());
        ASSERT_NE(entry, nullptr);
        // Refers to the row the entry points at, so the address check on the panel below compares
        // against that same row.
        const cfgs::Book& row = *entry->Cfg;
        EXPECT_EQ(entry->locked->ActiveSelf(), !unlocked);
        EXPECT_EQ(entry->imgIcon->Enabled(), unlocked);
        EXPECT_EQ(entry->textName->GetText(), unlocked ? row.Name : "");
        TapEntry(1011);
        Frames(3);
        EXPECT_EQ(page->PanelRow(), &row);
        EXPECT_EQ(page->vList->SelectedIdx(), entry->DataIdx);
        EXPECT_EQ(page->locked->ActiveSelf(), !unlocked);
        EXPECT_EQ(page->imgIcon->Enabled(), unlocked);
        EXPECT_EQ(page->textName->GetText(), unlocked ? row.Name : "");
        // Only the description gets a replacement text when locked; the name and the tips are left
        // empty.
        EXPECT_EQ(page->textDesc->GetText(), unlocked ? row.Desc : "尚未解锁");
        EXPECT_EQ(page->textTips->GetText(), unlocked ? row.Tips : "");
    }
}

TEST_F(PageBookTest, TappingTheSelectedEntryAsksForNothing) {
    PageBook* page = OpenBook();
    ASSERT_NE(page, nullptr);
    int asked = 0;
    engine::Node* owner = engine::Node::Create("Listener");
    // Counts the SelectBook events, which shows whether a tap asked for a selection even where the
    // resulting selection would look the same.
    LmEventMgr::Instance().On("SelectBook", LmEventHandler::Keyed(owner, [&asked](LmEventArgs&) { ++asked; }), owner);
    // Entry 1001 is index 0, already selected by opening the page, so the count stays at 0.
    TapEntry(1001);
    EXPECT_EQ(asked, 0);
    TapEntry(1002);
    EXPECT_EQ(asked, 1);
    TapEntry(1002);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(YellowEntries(*page), std::vector<int>{1});
}

// The mark follows the selected data index as the entries are recycled down and back up.
TEST_F(PageBookTest, ScrollingKeepsTheMarkOnTheSelectedIndexOnly) {
    PageBook* page = OpenBook();
    ASSERT_NE(page, nullptr);
    TapEntry(1003);
    ASSERT_EQ(page->vList->SelectedIdx(), 2);
    // A vertical position of 0 is the end of the list and 1 is its top.
    page->vList->ScrollTo({0, 0}, 0);
    Frames(10);
    EXPECT_EQ(Entry(*page, 2), nullptr) << "scrolled out of the live entries";
    // A node that showed index 2 and was reused for another row would turn up here if it had kept
    // the selection look.
    EXPECT_TRUE(YellowEntries(*page).empty());
    page->vList->ScrollTo({0, 1}, 0);
    Frames(10);
    EXPECT_EQ(YellowEntries(*page), std::vector<int>{2});
    EXPECT_EQ(page->PanelRow()->Id, 1003) << "the panel keeps its row";
}

TEST_F(PageBookTest, TheTabsSwitchOnceAndAnimate) {
    PageBook* page = OpenBook();
    ASSERT_NE(page, nullptr);
    BookBtnAnim& tank = *page->btnTank;
    BookBtnAnim& monster = *page->btnMonster;
    // At 60 frames a second this is about 0.67 s.
    Frames(40);  // past the picture's rise and the underline's slide
    EXPECT_FLOAT_EQ(Pos(tank.rtImg).y, BookBtnAnim::ImgUpY);
    EXPECT_FLOAT_EQ(Pos(tank.rtLine).x, BookBtnAnim::LineOnX);
    EXPECT_TRUE(tank.IsGlinting());
    EXPECT_FALSE(monster.IsPlaying());
    // The underlines rest at different places: the monster tab's at x 0, the tank tab's at
    // LineRestTankX.
    EXPECT_FLOAT_EQ(Pos(monster.rtLine).x, 0);

    Tap(std::string(BookPath) + "/BtnTank");  // already active: nothing
    EXPECT_TRUE(tank.IsGlinting());
    EXPECT_FLOAT_EQ(Pos(tank.rtImg).y, BookBtnAnim::ImgUpY);

    LmTipsBar& bar = *Ui().Canvas()->TipsBar;
    Tap(std::string(BookPath) + "/BtnMonster");
    EXPECT_FALSE(page->IsTank());
    EXPECT_EQ(bar.Text->GetText(), "敬请期待");
    EXPECT_FALSE(tank.IsPlaying());
    // Read right after the tap with no further Frames call: the tab being left goes straight to
    // its rest pose instead of animating back.
    EXPECT_EQ(Pos(tank.rtImg), (Vec2{0, 0}));
    EXPECT_EQ(Pos(tank.rtLine), (Vec2{BookBtnAnim::LineRestTankX, 0}));
    EXPECT_EQ(Pos(tank.rtLight), BookBtnAnim::LightFrom);
    Frames(90);  // 1.5 s
    EXPECT_FLOAT_EQ(Pos(monster.rtLine).x, BookBtnAnim::LineOnX);
    EXPECT_TRUE(monster.IsGlinting());
    // A second tap on the active tab shows nothing new: the first message ends on time.
    Tap(std::string(BookPath) + "/BtnMonster");
    // By now 150 frames, 2.5 s, have been waited since the first message, but only 60 since the
    // second tap. A message started again by that tap would have had just 1 s.
    Frames(60);
    EXPECT_FALSE(bar.IsShowing());
    EXPECT_EQ(page->vList->SelectedIdx(), 0) << "the list is left as it was";

    Tap(std::string(BookPath) + "/BtnTank");
    EXPECT_TRUE(page->IsTank());
    EXPECT_EQ(Pos(monster.rtLine), (Vec2{0, 0}));
    EXPECT_FALSE(monster.IsPlaying());
    EXPECT_TRUE(tank.IsPlaying());
}

// By keys alone: the tank tab has the focus first; Right reaches the monster tab, Down an
// entry, Enter selects it as a tap would.
TEST_F(PageBookTest, TheKeysSwitchTabsAndSelectEntries) {
    PageBook* page = OpenBook();
    ASSERT_NE(page, nullptr);
    engine::ui::FocusNavigator& nav = engine::ui::FocusNavigator::Instance();
    Press(engine::Key::Down);  // shows the mark on the default focus
    ASSERT_NE(nav.Focused(), nullptr);
    EXPECT_EQ(nav.Focused()->Name(), "BtnTank");
    Press(engine::Key::Right);
    Press(engine::Key::Enter);
    Frames(2);
    EXPECT_FALSE(page->IsTank());
    Press(engine::Key::Down);
    Press(engine::Key::Right);
    // Focus may be on nothing or on a node that is no entry; both give nullptr and stop the test
    // at the next check.
    auto* entry = nav.Focused() ? nav.Focused()->GetComponent<BookItem>() : nullptr;
    ASSERT_NE(entry, nullptr);
    // Index 0 is selected since opening, so pressing Enter on it would prove nothing.
    ASSERT_NE(entry->DataIdx, 0);
    Press(engine::Key::Enter);
    Frames(2);
    EXPECT_EQ(page->vList->SelectedIdx(), entry->DataIdx);
    EXPECT_EQ(page->PanelRow(), entry->Cfg);
}

TEST_F(PageBookTest, ClosingGoesBackToTheHomeMusicAndStopsListening) {
    ASSERT_NE(OpenBook(), nullptr);
    Tap(std::string(BookPath) + "/BtnClose");
    Frames(5);
    EXPECT_EQ(Ui().GetUI(PageBook::Prefab), nullptr);
    EXPECT_EQ(Music(), "bgm_home");
    // This test adds no SelectBook listener of its own, so a handler still registered would be one
    // left behind after the page closed.
    EXPECT_FALSE(LmEventMgr::Instance().HasEvent("SelectBook"));
}

}  // namespace
}  // namespace hubtest
