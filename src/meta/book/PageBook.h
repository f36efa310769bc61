#pragma once
// The book: every Book row in table order, an information panel for the selected entry
// (picture, name, description and tips once the thing is unlocked; "尚未解锁" before),
// and two animated tabs. The tank tab is the book itself; the monster tab only says it
// is not available yet and leaves the list as it is.
//
// While enabled the page handles "SelectBook" (args[0]: the BookItem tapped): that entry
// becomes the selected one and fills the panel. The first entry is selected as soon as
// the list is built.
//
// Template fields: btnMonster, btnTank (BookBtnAnim), vList (an LmVirtualList of
// BookItem), imgIcon, locked, textName, textDesc, textTips. Bindable: OnClickBtnClose,
// OnClickBtnMonster, OnClickBtnTank.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmVirtualList.h"
#include "meta/book/BookBtnAnim.h"
#include "meta/book/BookItem.h"
#include "meta/common/IconSlot.h"

class PageBook : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Book/PageBook.prefab";
    static constexpr const char* BgmBook = "Assets/Audios/bgm_book.ogg";
    static constexpr const char* LockedDesc = "尚未解锁";
    static constexpr const char* MonsterTabTips = "敬请期待";

    engine::Ref<BookBtnAnim> btnMonster;
    engine::Ref<BookBtnAnim> btnTank;
    engine::Ref<LmVirtualList> vList;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::Node> locked;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textDesc;
    engine::Ref<engine::ui::Text> textTips;

    void OnClickBtnClose() override;
    void OnClickBtnMonster();
    void OnClickBtnTank();

    bool IsTank() const { return _isTank; }
    BookItem* SelectedItem() const { return _selectedItem.Get(); }
    // The row the panel shows; nullptr before the first selection.
    const cfgs::Book* PanelRow() const { return _panelRow; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The automation dump "book": whether the page is open, the active tab ("tank" or
    // "monster") and whether each tab's glint runs, the selected data index, the panel
    // (row id, name, description, tips, locked) and the live entries in display order
    // (row id, name, locked, selected look).
    static nlohmann::json Dump();

    static void Reflect(engine::ClassBuilder<PageBook>& c);

private:
    void _onSelectBook(LmEventArgs& args);
    void _onUpdateLang(LmEventArgs& args);
    void _select(BookItem& item);
    void _refreshPanel();

    engine::Ref<BookItem> _selectedItem;
    const cfgs::Book* _panelRow = nullptr;
    bool _isTank = true;
    IconSlot _icon;
};
