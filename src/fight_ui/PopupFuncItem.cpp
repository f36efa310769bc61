/*
 * Records the find of a functional item as an achievement, then fills the popup's icon, name and
 * description from the item's row in the Book table.
 */
#include "fight_ui/PopupFuncItem.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "meta/AchMgr.h"
#include "tables/Book.h"
#include "tables/LmCfgUtils.h"

void PopupFuncItem::Reflect(engine::ClassBuilder<PopupFuncItem>& c) {
    c.Base("LmPopup")
        .Field("img", &PopupFuncItem::img)
        .Field("textName", &PopupFuncItem::textName)
        .Field("textDesc", &PopupFuncItem::textDesc);
}

void PopupFuncItem::Init(int32_t id) {
    // The find is recorded before the row is looked up, so an id with no Book row still counts;
    // the popup then keeps its template's picture and texts.
    AchMgr::Instance().CheckAch(cfgs::EAchCond::FindFunc, true, {id, 1});
    const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(id);
    if (!book) {
        engine::Log::Warning("PopupFuncItem: there is no Book row " + std::to_string(id));
        return;
    }
    if (engine::ui::Image* icon = img.Get()) LmResUtils::SetImgFromAtlas(icon, IconAtlas, book->Icon, true);
    if (engine::ui::Text* name = textName.Get()) name->SetText(LmI18NMgr::Str(book->Name));
    if (engine::ui::Text* desc = textDesc.Get()) desc->SetText(LmI18NMgr::Str(book->Desc));
}
