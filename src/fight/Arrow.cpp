/*
 * Picks the icon of a guide arrow and turns the arrow towards a target. PointAt swings the whole
 * node, and LateUpdate then undoes that turn for the badge alone.
 */
#include "fight/Arrow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/monsters/FightLink.h"
#include "framework/res/LmResUtils.h"
#include "framework/utils/LmVecUtils.h"
#include "framework/utils/LmViewUtils.h"

const std::string& Arrow::IconAddressOf(cfgs::ERewardType rewardType) const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    switch (rewardType) {
        case cfgs::ERewardType::Wanted1: return SpWanted0;
        case cfgs::ERewardType::Wanted2: return SpWanted1;
        case cfgs::ERewardType::Wanted3: return SpWanted2;
        default: return none;
    }
}

void Arrow::Init(cfgs::ERewardType rewardType) {
    engine::SpriteRenderer* icon = SrIcon.Get();
    if (!icon) return;
    const std::string& address = IconAddressOf(rewardType);
    // Emptied first, so a kind without an icon shows none and an earlier icon does not stay up
    // while the new one loads.
    icon->SetSprite(nullptr);
    if (!address.empty()) LmResUtils::SetImgAsync(icon, address);
}

void Arrow::Init4MapItem(const std::string& iconAddrKey) {
    if (engine::SpriteRenderer* icon = SrIcon.Get()) LmResUtils::SetImgFromAtlas(icon, CommonAtlas, iconAddrKey);
}

void Arrow::PointAt(engine::Vec3 pos, bool show) {
    engine::Node* node = GetNode();
    // A target in view hides the arrow whatever show says.
    if (!LmViewUtils::IsOutOfWorld(FightLink::MainCam(), pos, 0, 0)) {
        node->SetActive(false);
        return;
    }
    node->SetActive(show);
    engine::Vec3 dir = pos - FightLink::TankPos();
    // Height is dropped so that only the heading on the ground counts: an offset of (3, 5, 4)
    // becomes (3, 0, 4), normalized to (0.6, 0, 0.8).
    dir.y = 0;
    node->SetEulerAngles({0, LmVecUtils::GetAngleY(dir.Normalized()), 0});
}

void Arrow::LateUpdate() {
    if (engine::Node* badge = Badge.Get()) badge->SetRotation(engine::Quat::Identity());
}

void Arrow::Reflect(engine::ClassBuilder<Arrow>& c) {
    c.Field("SpWanted0", &Arrow::SpWanted0)
        .Field("SpWanted1", &Arrow::SpWanted1)
        .Field("SpWanted2", &Arrow::SpWanted2)
        .Field("SrHand", &Arrow::SrHand)
        .Field("SrIcon", &Arrow::SrIcon)
        .Field("Badge", &Arrow::Badge);
}

void Arrow::Register() { engine::ComponentRegistry::Register<Arrow>("Fight.Arrow"); }
