#pragma once
// One achievement on the achievements page: what it rewards (name and picture), the
// condition that passes it, and a mark once it has passed. Rows pass by themselves when
// a fight reports their condition; the entry only shows where each one stands.
//
// The entry's node is named "Ach_" + the row id it shows, so automation can find the
// entry of a row while it is live (entries are recycled as the list scrolls).
//
// Template fields: imgIcon, objEnd, textName, textUnlock. Bindable: OnClick, which does
// nothing: bound to the entry's button, it makes each entry a stop for keyboard and
// gamepad focus, so the keys walk the list and it scrolls under them.
#include <any>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/LmVirtualListItem.h"
#include "meta/common/IconSlot.h"

namespace cfgs {
struct Ach;
}

class AchItem : public LmVirtualListItem {
public:
    static constexpr const char* IconAtlas = "Assets/Atlas/Common.spriteatlasv2";

    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::Node> objEnd;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textUnlock;
    // The row shown now; it belongs to the tables, which outlive every screen.
    const cfgs::Ach* Cfg = nullptr;

    // What an entry shows for a row: the reward's name, the condition line and the
    // picture's address (a standalone tank picture or a sprite of the common atlas).
    struct View {
        std::string Name;
        std::string Unlock;
        std::string Icon;
        IconSlot::Size IconSize = IconSlot::Size::Native;
    };
    // A reward whose row is missing shows the condition alone, with no name or picture.
    static View ViewOf(const cfgs::Ach& row);

    // data: a const cfgs::Ach*.
    void UpdateData(LmVirtualList& vList, const std::any& data) override;
    const std::string& IconAddress() const { return _icon.Address(); }
    void OnClick() {}

    static void Reflect(engine::ClassBuilder<AchItem>& c);

private:
    IconSlot _icon;
};
