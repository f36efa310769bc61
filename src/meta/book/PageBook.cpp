/*
 * Ties the book list, the information panel and the two tab buttons together. A tap on an entry
 * arrives as a "SelectBook" event and ends in _select, as does the automatic choice of the first
 * entry once the list is built. _select marks the data index in the list, remembers the row and
 * has _refreshPanel draw it; a language change draws the same row again. The tabs change just
 * their animations and _isTank, which has to agree with the button that is playing.
 */
#include "meta/book/PageBook.h"

#include <any>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/ui/LmUiParts.h"
#include "meta/home/PageHome.h"
#include "tables/LmCfgUtils.h"

void PageBook::Reflect(engine::ClassBuilder<PageBook>& c) {
    c.Base("LmPage")
        .Field("btnMonster", &PageBook::btnMonster)
        .Field("btnTank", &PageBook::btnTank)
        .Field("vList", &PageBook::vList)
        .Field("imgIcon", &PageBook::imgIcon)
        .Field("locked", &PageBook::locked)
        .Field("textName", &PageBook::textName)
        .Field("textDesc", &PageBook::textDesc)
        .Field("textTips", &PageBook::textTips)
        .Method("OnClickBtnMonster", &PageBook::OnClickBtnMonster)
        .Method("OnClickBtnTank", &PageBook::OnClickBtnTank);
}

void PageBook::OnEnable() {
    LmEventMgr& events = LmEventMgr::Instance();
    // Both handlers are registered under this page as target, which lets OnDisable drop them with
    // a single TargetOff.
    events.On("SelectBook", LmBind(this, &PageBook::_onSelectBook), this);
    events.On("UpdateLang", LmBind(this, &PageBook::_onUpdateLang), this);
}

void PageBook::_onUpdateLang(LmEventArgs&) { _refreshPanel(); }

void PageBook::OnDisable() { LmEventMgr::Instance().TargetOff(this); }

void PageBook::Start() {
    LmPage::Start();
    LmAudioMgr::Instance().PlayBgm(BgmBook, true);
    // Tab and flag are set before the list is looked at, so they agree even on a page without a
    // list.
    if (BookBtnAnim* tab = btnTank.Get()) tab->Play();
    _isTank = true;
    LmVirtualList* list = vList.Get();
    if (!list) return;
    std::vector<std::any> rows;
    for (const cfgs::Book& row : cfgs::LmCfgUtils::Tables().TbBook.DataList()) rows.emplace_back(&row);
    engine::Ref<PageBook> self(this);
    // The callback holds a Ref, not a bare this, and looks both page and list up again, since
    // either may be gone when it runs.
    list->Init(std::move(rows), [self] {
        PageBook* page = self.Get();
        LmVirtualList* built = page ? page->vList.Get() : nullptr;
        // With no entries nothing is selected and _panelRow stays null, which _refreshPanel allows
        // for.
        if (!built || built->Items.empty()) return;
        if (BookItem* first = dynamic_cast<BookItem*>(built->Items.front().Get())) page->_select(*first);
    });
}

void PageBook::_onSelectBook(LmEventArgs& args) {
    // The cast must name the exact type that BookItem::OnClick puts in, a BookItem*; empty
    // arguments or another type are ignored.
    BookItem* const* item = args.empty() ? nullptr : std::any_cast<BookItem*>(&args[0]);
    if (item && *item) _select(**item);
}

void PageBook::_select(BookItem& item) {
    _selectedItem = engine::Ref<BookItem>(&item);
    if (LmVirtualList* list = vList.Get()) list->SetSelected(item.DataIdx);
    // The row is kept apart from the entry because scrolling can give the entry another row, while
    // the panel must go on showing the selected one.
    _panelRow = item.Cfg;
    _refreshPanel();
}

void PageBook::_refreshPanel() {
    // A language change can come before the first selection, when there is no row to draw.
    if (!_panelRow) return;
    const cfgs::Book& row = *_panelRow;
    const bool unlocked = BookItem::IsUnlocked(row);
    if (unlocked)
        _icon.Show(imgIcon.Get(), BookItem::IconAddress(row), IconSlot::Size::Native);
    else
        _icon.Hide(imgIcon.Get());
    if (engine::Node* lock = locked.Get()) lock->SetActive(!unlocked);
    if (engine::ui::Text* name = textName.Get()) name->SetText(unlocked ? LmI18NMgr::Str(row.Name) : "");
    // For a locked row LockedDesc serves as the text key in place of the row's own description,
    // while name and tips are blanked, so nothing of the row's text shows.
    if (engine::ui::Text* desc = textDesc.Get()) desc->SetText(LmI18NMgr::Str(unlocked ? row.Desc : LockedDesc));
    if (engine::ui::Text* tips = textTips.Get()) tips->SetText(unlocked ? LmI18NMgr::Str(row.Tips) : "");
}

void PageBook::OnClickBtnMonster() {
    // A tap on the tab already active neither restarts its animation nor repeats the tip.
    if (!_isTank) return;
    // The argument says which button is being stopped, as the two lines rest on different sides:
    // true puts this one at x 94, while OnClickBtnTank passes false to put the monster line at 0.
    if (BookBtnAnim* tab = btnTank.Get()) tab->Stop(true);
    if (BookBtnAnim* tab = btnMonster.Get()) tab->Play();
    _isTank = false;
    LmUiMgr::Instance().ShowTipsBar(MonsterTabTips, 2);
}

void PageBook::OnClickBtnTank() {
    if (_isTank) return;
    if (BookBtnAnim* tab = btnMonster.Get()) tab->Stop(false);
    if (BookBtnAnim* tab = btnTank.Get()) tab->Play();
    _isTank = true;
}

void PageBook::OnClickBtnClose() {
    // The base class handles the closing first; the home music then replaces the book's.
    LmPage::OnClickBtnClose();
    LmAudioMgr& audio = LmAudioMgr::Instance();
    audio.StopBgm();
    audio.PlayBgm(PageHome::BgmHome, true);
}

namespace {

std::string TextOf(const engine::Ref<engine::ui::Text>& text) { return text ? text->GetText() : ""; }

using lmui::Shown;

}  // namespace

nlohmann::json PageBook::Dump() {
    const PageBook* page = LmUiMgr::Instance().GetUIComp<PageBook>(Prefab);
    nlohmann::json out = {{"open", page != nullptr}};
    if (!page) return out;
    out["tab"] = page->_isTank ? "tank" : "monster";
    // This stays false for about 0.6 s after a tab is chosen, because the glint starts when the
    // intro has finished.
    out["tankGlint"] = page->btnTank && page->btnTank->IsGlinting();
    out["monsterGlint"] = page->btnMonster && page->btnMonster->IsGlinting();
    const LmVirtualList* list = page->vList.Get();
    // Here -1 stands for a page without a list.
    out["selected"] = list ? list->SelectedIdx() : -1;
    // An id of 0 means that no row has been selected yet.
    out["panel"] = {{"id", page->_panelRow ? page->_panelRow->Id : 0},
                    {"name", TextOf(page->textName)},
                    {"desc", TextOf(page->textDesc)},
                    {"tips", TextOf(page->textTips)},
                    {"locked", Shown(page->locked)}};
    nlohmann::json entries = nlohmann::json::array();
    if (list)
        for (const engine::Ref<LmVirtualListItem>& ref : list->Items) {
            const auto* item = dynamic_cast<const BookItem*>(ref.Get());
            // Entries that have not been given a row are skipped, since the id is read through
            // Cfg.
            if (!item || !item->Cfg) continue;
            entries.push_back({{"id", item->Cfg->Id},
                               {"name", TextOf(item->textName)},
                               {"locked", Shown(item->locked)},
                               {"selected", item->LooksSelected()}});
        }
    out["entries"] = std::move(entries);
    return out;
}
