/*
 * Shows one book row in a reusable list entry and reports taps on it. UpdateData takes the row,
 * picks the locked or unlocked look and then repaints the selection mark. OnClick emits an event
 * carrying the entry itself and changes no colour; the mark moves when UpdateSelected is called
 * with the new index.
 */
#include "meta/book/BookItem.h"

#include <string>

#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/ui/LmVirtualList.h"
#include "meta/AchMgr.h"
#include "tables/Book.h"

void BookItem::Reflect(engine::ClassBuilder<BookItem>& c) {
    c.Base("LmVirtualListItem")
        .Field("imgBg", &BookItem::imgBg)
        .Field("textName", &BookItem::textName)
        .Field("imgIcon", &BookItem::imgIcon)
        .Field("locked", &BookItem::locked)
        .Method("OnClick", &BookItem::OnClick);
}

bool BookItem::IsUnlocked(const cfgs::Book& row) { return AchMgr::Instance().IsUnlocked(row.Type, row.Id); }

// Builds the atlas path followed by the sprite name in brackets: an Icon of "abc" gives
// "Assets/Atlas/Common.spriteatlasv2[abc]".
std::string BookItem::IconAddress(const cfgs::Book& row) { return std::string(IconAtlas) + "[" + row.Icon + "]"; }

void BookItem::UpdateData(LmVirtualList& vList, const std::any& data) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing; the entry
    // then keeps its previous row and look.
    const auto* const* row = std::any_cast<const cfgs::Book*>(&data);
    if (!row || !*row) return;
    Cfg = *row;
    GetNode()->SetName("Book_" + std::to_string(Cfg->Id));
    const bool unlocked = IsUnlocked(*Cfg);
    if (unlocked)
        _icon.Show(imgIcon.Get(), IconAddress(*Cfg), IconSlot::Size::Native);
    else
        _icon.Hide(imgIcon.Get());
    if (engine::Node* lock = locked.Get()) lock->SetActive(!unlocked);
    if (engine::ui::Text* name = textName.Get()) name->SetText(unlocked ? LmI18NMgr::Str(Cfg->Name) : "");
    // A reused node still has the tint of its former row, so the mark is worked out again from
    // DataIdx, which must already belong to the new row.
    UpdateSelected(vList.SelectedIdx());
}

void BookItem::UpdateSelected(int curSelectedIdx) {
    const engine::Color color = DataIdx == curSelectedIdx ? SelectColor : NormalColor;
    if (engine::ui::Image* bg = imgBg.Get()) bg->Tint = color;
    if (engine::ui::Text* name = textName.Get()) name->Tint = color;
}

bool BookItem::LooksSelected() const {
    const engine::ui::Image* bg = imgBg.Get();
    // The background tint doubles as the selected flag, so an entry without imgBg never counts as
    // selected.
    return bg && bg->Tint == SelectColor;
}

void BookItem::OnClick() {
    if (LooksSelected()) return;
    LmEventMgr::Instance().Emit("SelectBook", LmEventArgs{this});
}
