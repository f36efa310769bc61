/*
 * Adds bounces at the screen edges to the base motion and an exit animation to the base return.
 * Each step moves the ball first, then tests where it landed and corrects direction, facing and
 * position together. _return only starts "Anim1", and OnAnim1End finishes the bullet.
 */
#include "fight/bullets/BulletCtrl1010.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "fight/FightMgr.h"
#include "framework/utils/LmVecUtils.h"

void BulletCtrl1010::Reflect(engine::ClassBuilder<BulletCtrl1010>& c) {
    c.Field("anim", &BulletCtrl1010::anim).Method("OnAnim1End", &BulletCtrl1010::OnAnim1End);
}

void BulletCtrl1010::Init(const BulletData& data) {
    BulletCtrl::Init(data);
    if (engine::Animator* a = anim.Get(); a && a->Controller()) a->Play("Anim0");
}

void BulletCtrl1010::_move(float dt) {
    BulletCtrl::_move(dt);
    engine::Camera* cam = FightMgr::Instance().MainCam;
    const engine::Camera& view = cam ? *cam : engine::Camera::Main();
    engine::Node* node = GetNode();
    engine::Vec3 pos = node->Position();
    engine::Vec3 vp = view.WorldToViewport(pos);
    engine::Vec3 dir = Data->Dir;
    // The viewport runs from 0 to 1 on both axes, and its y is matched with the world's Z.
    bool flipX = vp.x >= 1 || vp.x <= 0;
    bool flipZ = vp.y >= 1 || vp.y <= 0;
    if (!flipX && !flipZ) return;
    if (flipX) dir.x = -dir.x;
    if (flipZ) dir.z = -dir.z;
    Data->Dir = dir;
    node->SetEulerAngles({0, LmVecUtils::GetAngleY(dir), 0});
    // A ball at viewport x 1.03 goes back to 1; its height is then taken from pos.y, so only X and
    // Z are corrected.
    engine::Vec3 clamped = view.ViewportToWorld({std::clamp(vp.x, 0.0f, 1.0f), std::clamp(vp.y, 0.0f, 1.0f), vp.z});
    node->SetPosition({clamped.x, pos.y, clamped.z});
    // Called last, so an override finds the ball already back on the screen.
    _onBounce();
}

void BulletCtrl1010::_return() {
    if (!Data) return;
    Duration = -std::numeric_limits<float>::infinity();
    engine::Animator* a = anim.Get();
    if (!a || !a->Controller() || !a->Play("Anim1")) BulletCtrl::_return();
}

void BulletCtrl1010::OnAnim1End() {
    if (Data) BulletCtrl::_return();
}
