#pragma once
// The guide arrow that points from the tank towards something off screen (a bounty
// marker, a map item). The tank creates arrows as its children (TankCtrl::CreateArrow);
// their owners turn and show them. Init chooses the icon.
//
// The arrow stands out from the tank's centre along its own +X, so turning the arrow node
// about Y swings it around the tank; the badge (the icon on its disc) stays upright.
//
// Template fields: SpWanted0..2 (sprite addresses of the three bounty icons), SrHand (the
// pointer part), SrIcon (the icon renderer), Badge (the node kept upright; may be empty).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "tables/CfgEnums.h"

namespace engine {
class Node;
class SpriteRenderer;
template <class T>
class ClassBuilder;
}  // namespace engine

class Arrow : public engine::Component {
public:
    static constexpr const char* CommonAtlas = "Assets/Atlas/Common.spriteatlasv2";

    std::string SpWanted0;
    std::string SpWanted1;
    std::string SpWanted2;
    engine::Ref<engine::SpriteRenderer> SrHand;
    engine::Ref<engine::SpriteRenderer> SrIcon;
    engine::Ref<engine::Node> Badge;

    // Wanted1..3 show their bounty icon; any other kind shows none.
    void Init(cfgs::ERewardType rewardType);
    // The sprite iconAddrKey of the common atlas.
    void Init4MapItem(const std::string& iconAddrKey);
    // The address Init shows for a kind ("" for none).
    const std::string& IconAddressOf(cfgs::ERewardType rewardType) const;

    // Its owner's step: hidden while pos is on screen; off screen, shown when show holds and
    // turned from the tank toward pos.
    void PointAt(engine::Vec3 pos, bool show);

    // After its owner turned it this frame: the badge faces the camera again.
    void LateUpdate() override;

    static void Reflect(engine::ClassBuilder<Arrow>& c);
    static void Register();
};
