/*
 * Carries an item on the map from placement to popup. Init stores the id, sets the Book icon and
 * asks the tank for an arrow; Update then keeps the arrow pointed and measures the distance to the
 * tank. A pickup destroys the item, stops time and leaves the id with a coroutine that opens the
 * popup.
 */
#include "fight/pickups/MapItemCtrl.h"

#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/FightLink.h"
#include "fight/pickups/FuncItemCtrl.h"
#include "fight/pickups/IMapObjectPopup.h"
#include "fight/pickups/MapTankCtrl.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmUiMgr.h"
#include "tables/Book.h"
#include "tables/LmCfgUtils.h"

using engine::Vec3;

namespace {

// Two objects of one kind reached in the same frame: the second popup waits for the
// first to close, as opening it meanwhile would be ignored and the find lost. A find still
// waiting when its fight goes (its scene root with it) goes too.
engine::Task<void> OpenPopup(std::string prefab, int32_t id, engine::Ref<FightRoot> root) {
    std::function<bool()> free = [prefab] { return !LmUiMgr::Instance().IsOpenOrLoading(prefab); };
    if (!free()) co_await engine::WaitUntil(free);
    FightMgr& fight = FightMgr::Instance();
    // The wait may have outlasted the fight, so the root captured at pickup must still be the
    // current one.
    if (fight.GameOver || !root || root->GetNode()->IsDestroying() || fight.FightRoot != root) co_return;
    // Stopped again, since the popup waited for may have resumed time on closing.
    engine::Time::SetTimeScale(0);
    LmUiMgr::Instance().AddUI(
        prefab, LmEUiLayer::Popup,
        [id](engine::Node* node) {
            if (auto* popup = dynamic_cast<IMapObjectPopup*>(LmPage::Of(node))) popup->Init(id);
        },
        FightMgr::ResumeUnlessOver);
}

}  // namespace

void MapItemCtrl::Reflect(engine::ClassBuilder<MapItemCtrl>& c) {
    c.Field("sr", &MapItemCtrl::sr).Field("ItemId", &MapItemCtrl::ItemId).Field("AlwaysShowArrow", &MapItemCtrl::AlwaysShowArrow);
}

void MapItemCtrl::RegisterAll() {
    engine::ComponentRegistry::Register<MapItemCtrl>("Fight.Pickups.MapItemCtrl");
    engine::ComponentRegistry::Register<FuncItemCtrl>("Fight.Pickups.FuncItemCtrl").Base("Fight.Pickups.MapItemCtrl");
    engine::ComponentRegistry::Register<MapTankCtrl>("Fight.Pickups.MapTankCtrl").Base("Fight.Pickups.MapItemCtrl");
}

void MapItemCtrl::Init(int32_t id) {
    ItemId = id;
    _setBookPicture();
    if (Arrow) return;
    _createArrow(_bookIcon());
    if (::Arrow* arrow = Arrow.Get()) arrow->GetNode()->SetActive(FightMgr::Instance().ShowArrow());
}

// A missing row yields an empty name, with which _createArrow still makes the arrow but sets no
// icon on it.
std::string MapItemCtrl::_bookIcon() const {
    const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(ItemId);
    if (book) return book->Icon;
    engine::Log::Warning("MapItemCtrl: there is no Book row " + std::to_string(ItemId));
    return "";
}

void MapItemCtrl::_setBookPicture() {
    const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(ItemId);
    if (engine::SpriteRenderer* picture = sr.Get(); picture && book)
        LmResUtils::SetImgFromAtlas(picture, CommonAtlas, book->Icon);
}

// The request is stored first, so when there is no tank or no arrow yet, _wantsArrow stays true
// and Update retries with the same icon.
bool MapItemCtrl::_createArrow(const std::string& iconName) {
    _arrowIcon = iconName;
    _wantsArrow = true;
    TankCtrl* tank = FightLink::Tank();
    ::Arrow* arrow = tank ? tank->CreateArrow() : nullptr;
    if (!arrow) return false;
    if (!iconName.empty()) arrow->Init4MapItem(iconName);
    Arrow = arrow;
    _wantsArrow = false;
    return true;
}

void MapItemCtrl::Update() {
    // Placed before the tank's arrow template arrived: the arrow comes as soon as it can.
    if (_wantsArrow && !Arrow) _createArrow(_arrowIcon);
    _updateArrow();
    if (_picked || !FightLink::Tank()) return;
    // Compares squared lengths, so PickupSqrDistance is the square of the reach.
    if ((FightLink::TankPos() - GetNode()->Position()).SqrMagnitude() <= PickupSqrDistance) _pickup();
}

void MapItemCtrl::_updateArrow() {
    if (::Arrow* arrow = Arrow.Get()) arrow->PointAt(GetNode()->Position(), AlwaysShowArrow || FightMgr::Instance().ShowArrow());
}

void MapItemCtrl::_pickup() { _collect(IMapObjectPopup::MapItemPrefab); }

void MapItemCtrl::_collect(const std::string& popupPrefab) {
    if (_picked) return;
    // Set before anything else, so a further call cannot open a second popup for this item.
    _picked = true;
    // ItemId is still read below, which relies on Destroy() not freeing this object at once.
    GetNode()->Destroy();
    if (FightMgr::Instance().GameOver) return;
    engine::Time::SetTimeScale(0);
    // The task takes its own copies of the path and id, so it can wait after this item is gone.
    engine::Spawn(OpenPopup(popupPrefab, ItemId, FightMgr::Instance().FightRoot));
}

void MapItemCtrl::OnDestroy() {
    // The arrow has a node of its own, which must be destroyed separately.
    if (::Arrow* arrow = Arrow.Get()) arrow->GetNode()->Destroy();
}
