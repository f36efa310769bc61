/*
 * Keeps its arrow switched on regardless of ShowArrow(), and opens the functional-item popup when
 * picked up.
 */
#include "fight/pickups/FuncItemCtrl.h"

#include "engine/core/Node.h"
#include "fight/pickups/IMapObjectPopup.h"

void FuncItemCtrl::Init(int32_t id) {
    ItemId = id;
    _setBookPicture();
    if (Arrow) return;
    // Read by _updateArrow every frame.
    AlwaysShowArrow = true;
    _createArrow(_bookIcon());
    if (::Arrow* arrow = Arrow.Get()) arrow->GetNode()->SetActive(true);
}

void FuncItemCtrl::_pickup() { _collect(IMapObjectPopup::FuncItemPrefab); }
