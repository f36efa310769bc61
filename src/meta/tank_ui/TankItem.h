#pragma once
// One tank of the tank page's list: its picture (white when owned, a black silhouette
// for sale), a shutter drawn over it while the tank is locked (it opens when the entry
// shows an unlocked tank), and the selection light. A tap on an entry that is not the
// selected one emits "SelectTank" with the entry.
//
// Entries are recycled by the list, so every UpdateData also redraws the selection mark
// for the list's selected index: an entry that scrolled in never wears another's light.
//
// Template fields: imgLight, imgIcon, imgMask, imgDoor. Bindable: OnClick.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/ui/LmVirtualListItem.h"

namespace cfgs {
struct Tank;
}

class TankItem : public LmVirtualListItem {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/TankUi/TankItem.prefab";
    static constexpr float DoorOpenSeconds = 0.8f;

    engine::Ref<engine::Node> imgLight;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::Node> imgMask;
    engine::Ref<engine::Node> imgDoor;
    const cfgs::Tank* Cfg = nullptr;

    // data: a const cfgs::Tank*.
    void UpdateData(LmVirtualList& vList, const std::any& data) override;
    void UpdateSelected(int curSelectedIdx) override;
    void OnClick();
    // The icon's colour: white once the tank is owned.
    void SetOwnedLook(bool owned);
    bool IsSelectedLook() const;
    bool DoorClosed() const;

    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<TankItem>& c);

    // "Assets/Textures/Tank/" + id + "_1_0.png".
    static std::string PicturePath(int32_t tankId);

private:
    engine::Tween _doorTween;
};
