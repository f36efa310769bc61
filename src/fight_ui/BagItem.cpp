/*
 * Looks up a Book row and puts its icon on the image. The id is stored before the lookup, so
 * ItemId returns it even when there is no such row.
 */
#include "fight_ui/BagItem.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/res/LmResUtils.h"
#include "tables/LmCfgUtils.h"

void BagItem::Reflect(engine::ClassBuilder<BagItem>& c) { c.Field("img", &BagItem::img); }

void BagItem::Init(int32_t id) {
    _id = id;
    const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(id);
    if (!book) {
        engine::Log::Warning("BagItem: there is no Book row " + std::to_string(id));
        return;
    }
    if (engine::ui::Image* image = img.Get()) LmResUtils::SetImgFromAtlas(image, IconAtlas, book->Icon, true);
}
