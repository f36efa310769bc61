#pragma once
// An object placed on the map when the fight starts: an accessory lying on the ground
// (this class), a functional item or a tank (the two derived classes). It shows its
// picture on the ground and, while it is off screen, a guide arrow on the tank that
// points at it. When the tank drives within 0.16 units it disappears for good and,
// unless the fight is over, pauses the fight and opens its popup with ItemId.
//
// An accessory's arrow follows the player's arrow setting (FightMgr::ShowArrow); the other
// kinds set AlwaysShowArrow. The arrow is a child of the tank and goes with this node.
//
// Template fields: sr (the ground picture's renderer).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fight/Arrow.h"

namespace engine {
class SpriteRenderer;
template <class T>
class ClassBuilder;
}  // namespace engine

class MapItemCtrl : public engine::Component {
public:
    static constexpr const char* CommonAtlas = "Assets/Atlas/Common.spriteatlasv2";
    // Within 0.16 units of the tank (all three axes) counts as reached.
    static constexpr float PickupSqrDistance = 0.0256f;

    engine::Ref<engine::SpriteRenderer> sr;
    int32_t ItemId = 0;
    engine::Ref<::Arrow> Arrow;
    bool AlwaysShowArrow = false;

    // Called by the scene root right after placing the node: the picture, then the arrow
    // (once: an object that has one keeps it).
    virtual void Init(int32_t id);

    void Update() override;
    void OnDestroy() override;

    bool IsPicked() const { return _picked; }

    static void Reflect(engine::ClassBuilder<MapItemCtrl>& c);
    // Registers the three kinds for templates.
    static void RegisterAll();

protected:
    // Reached: gone, and the accessory's popup.
    virtual void _pickup();
    // The Book icon of ItemId as the ground picture.
    void _setBookPicture();
    // The Book icon's name of ItemId ("" and one warning without a row).
    std::string _bookIcon() const;
    // An arrow on the tank with the icon iconName of the common atlas; false when there
    // is none to be had yet (no tank, or its arrow template has not loaded): the per-frame
    // update then tries again. A late arrow starts as the update decides.
    bool _createArrow(const std::string& iconName);
    // The node goes; unless the fight is over, the fight pauses and popupPrefab opens.
    void _collect(const std::string& popupPrefab);

private:
    void _updateArrow();

    bool _picked = false;
    // Init asked for an arrow the tank could not make yet; Update tries again.
    bool _wantsArrow = false;
    std::string _arrowIcon;
};
