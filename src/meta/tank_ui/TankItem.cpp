/*
 * Shows one tank in a recycled list entry and reports taps on it. UpdateData stores the row in
 * Cfg, loads the picture, then either shuts the shutter at once or lets it slide open, and redraws
 * the selection. The node of imgLight doubles as the selection state: UpdateSelected switches it,
 * and OnClick reads it back through IsSelectedLook.
 */
#include "meta/tank_ui/TankItem.h"

#include <string>

#include "framework/events/LmEventMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmVirtualList.h"
#include "meta/TankMgr.h"
#include "meta/tank_ui/PageTank.h"
#include "tables/Tank.h"

void TankItem::Reflect(engine::ClassBuilder<TankItem>& c) {
    c.Base("LmVirtualListItem")
        .Field("imgLight", &TankItem::imgLight)
        .Field("imgIcon", &TankItem::imgIcon)
        .Field("imgMask", &TankItem::imgMask)
        .Field("imgDoor", &TankItem::imgDoor)
        .Method("OnClick", &TankItem::OnClick);
}

std::string TankItem::PicturePath(int32_t tankId) { return "Assets/Textures/Tank/" + std::to_string(tankId) + "_1_0.png"; }

void TankItem::UpdateData(LmVirtualList& vList, const std::any& data) {
    const auto* row = std::any_cast<const cfgs::Tank*>(data);
    Cfg = row;
    // Named after its tank, so that automation can find the entry of a tank.
    GetNode()->SetName("Tank_" + std::to_string(row->Id));
    if (engine::ui::Image* icon = imgIcon.Get()) LmResUtils::SetImgAsync(icon, PicturePath(row->Id), true);
    // The entry may still be opening the shutter for its previous tank; left running, that tween
    // would pull open the shutter of a locked one.
    _doorTween.Kill();
    engine::Node* door = imgDoor.Get();
    if (PageTank::IsLocked(*row)) {
        if (door) {
            engine::Vec3 s = door->LocalScale();
            // Only y moves: 1 is shut, 0 is open.
            door->SetLocalScale({s.x, 1, s.z});
        }
    } else {
        // The tween starts from the present height, so an entry reused from a locked tank opens
        // from 1, while one already at 0 does not visibly move.
        if (door) {
            engine::Ref<engine::Node> target(door);
            // Unscaled: the page may open while the results that led here still hold time at 0.
            _doorTween = engine::Tween::To([target] { return target ? target->LocalScale().y : 0.0f; },
                                           [target](float y) {
                                               // The node is held by Ref and tested at each step,
                                               // since the tween could outlast it.
                                               if (!target) return;
                                               engine::Vec3 s = target->LocalScale();
                                               target->SetLocalScale({s.x, y, s.z});
                                           },
                                           0.0f, DoorOpenSeconds);
            _doorTween.SetUpdate(true).SetLink(GetNode());
        }
        SetOwnedLook(TankMgr::Instance().HasTank(row->Id));
    }
    UpdateSelected(vList.SelectedIdx());
}

void TankItem::SetOwnedLook(bool owned) {
    if (engine::ui::Image* icon = imgIcon.Get()) icon->Tint = owned ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
}

void TankItem::UpdateSelected(int curSelectedIdx) {
    const bool selected = DataIdx == curSelectedIdx;
    if (engine::Node* light = imgLight.Get()) light->SetActive(selected);
    if (engine::Node* mask = imgMask.Get()) mask->SetActive(!selected);
}

bool TankItem::IsSelectedLook() const {
    const engine::Node* light = imgLight.Get();
    return light && light->ActiveSelf();
}

bool TankItem::DoorClosed() const {
    const engine::Node* door = imgDoor.Get();
    // While opening, the shutter counts as closed until its height has fallen to 0.5. A missing
    // shutter counts as open.
    return door && door->LocalScale().y > 0.5f;
}

void TankItem::OnClick() {
    if (IsSelectedLook() || !Cfg) return;
    LmEventMgr::Instance().Emit(PageTank::SelectTankEvent, LmEventArgs{engine::Ref<TankItem>(this)});
}

void TankItem::OnDestroy() { _doorTween.Kill(); }
