#pragma once
// One entry of the book: the thing's icon and name once it is unlocked, a lock before.
// The entry of the list's selected data index has a yellow background and name; every
// redraw (recycling included) shows the mark for the list's current selection, so it
// follows the data index, not the node.
//
// The entry's node is named "Book_" + the row id it shows, so automation can find the
// entry of a row while it is live.
//
// Template fields: imgBg, textName, imgIcon, locked. Bindable: OnClick (emits
// "SelectBook" with this entry unless it is the selected one).
#include <any>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/LmVirtualListItem.h"
#include "meta/common/IconSlot.h"

namespace cfgs {
struct Book;
}

class BookItem : public LmVirtualListItem {
public:
    static constexpr const char* IconAtlas = "Assets/Atlas/Common.spriteatlasv2";
    static constexpr engine::Color SelectColor{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color NormalColor{1, 1, 1, 1};

    engine::Ref<engine::ui::Image> imgBg;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::Node> locked;
    // The row shown now; it belongs to the tables, which outlive every screen.
    const cfgs::Book* Cfg = nullptr;

    // Whether the thing a row describes is unlocked (its icon and name may show).
    static bool IsUnlocked(const cfgs::Book& row);
    static std::string IconAddress(const cfgs::Book& row);

    // data: a const cfgs::Book*.
    void UpdateData(LmVirtualList& vList, const std::any& data) override;
    void UpdateSelected(int curSelectedIdx) override;
    void OnClick();
    bool LooksSelected() const;

    static void Reflect(engine::ClassBuilder<BookItem>& c);

private:
    IconSlot _icon;
};
