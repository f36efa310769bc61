/*
 * Sets up a tank lying on the map: picture, forced arrow and popup, over the steps it inherits
 * from MapItemCtrl.
 */
#include "fight/pickups/MapTankCtrl.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/pickups/IMapObjectPopup.h"
#include "framework/res/LmResUtils.h"

std::string MapTankCtrl::PictureOf(int32_t id) { return "Assets/Textures/Tank/" + std::to_string(id) + "_1_0.png"; }

void MapTankCtrl::Init(int32_t id) {
    ItemId = id;
    if (engine::SpriteRenderer* picture = sr.Get()) LmResUtils::SetImgAsync(picture, PictureOf(id));
    if (Arrow) return;
    AlwaysShowArrow = true;
    _createArrow(ArrowIcon);
    // _createArrow can leave Arrow empty, for example while there is no tank, so it is tested
    // again here.
    if (::Arrow* arrow = Arrow.Get()) arrow->GetNode()->SetActive(true);
}

void MapTankCtrl::_pickup() { _collect(IMapObjectPopup::MapTankPrefab); }
