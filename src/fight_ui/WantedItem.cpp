/*
 * Fills a reward card from its Book row, picks one of three looks by id and arms the fade-in. Init
 * does all the setup at once and leaves one timer on the component; that timer calls _fadeIn,
 * which hands the alpha to a tween. OnDestroy drops the timer, so a card destroyed during the
 * delay gets no callback.
 */
#include "fight_ui/WantedItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "fight/RogueMgr.h"
#include "fight_ui/BagItem.h"
#include "fight_ui/Firework.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmTimerExt.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmUiParts.h"
#include "meta/common/GameColor.h"
#include "tables/LmCfgUtils.h"

namespace {

using lmui::Show;

// Both ends count: 2001 and 2999 are evolved, 2000 and 3000 are not.
bool IsEvolvedWeapon(int32_t id) { return id >= 2001 && id <= 2999; }

}  // namespace

void WantedItem::Reflect(engine::ClassBuilder<WantedItem>& c) {
    c.Field("canvasGroup", &WantedItem::canvasGroup)
        .Field("img", &WantedItem::img)
        .Field("textName", &WantedItem::textName)
        .Field("textLv", &WantedItem::textLv)
        .Field("textEvo", &WantedItem::textEvo)
        .Field("textGold", &WantedItem::textGold)
        .Field("firework", &WantedItem::firework);
}

void WantedItem::Init(int32_t id, int color) {
    _id = id;
    const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(id);
    if (book) {
        if (engine::ui::Image* icon = img.Get()) LmResUtils::SetImgFromAtlas(icon, BagItem::IconAtlas, book->Icon, true);
        if (engine::ui::Text* name = textName.Get()) name->SetText(LmI18NMgr::Str(book->Name));
    } else {
        engine::Log::Warning("WantedItem: there is no Book row " + std::to_string(id));
    }
    // Neither flag needs the Book row, so an unknown id still gets a tint and a label. The labels
    // exclude each other as long as GoldCardId lies outside 2001 to 2999.
    const bool evolved = IsEvolvedWeapon(id);
    const bool gold = id == RogueMgr::GoldCardId;
    if (engine::ui::Text* name = textName.Get())
        name->Tint = evolved ? GameColor::Orange : gold ? GoldYellow : engine::Color::White();
    Show(textEvo, evolved);
    Show(textLv, !evolved && !gold);
    Show(textGold, gold);
    if (Firework* burst = firework.Get()) burst->SetColor(color);
    LmTimerExt::ScheduleOnce(this, LmBind(this, &WantedItem::_fadeIn), FadeDelay, true);
}

void WantedItem::_fadeIn() {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // The tween's lambdas hold a Ref, not the raw pointer, so a step that comes after the group is
    // gone changes nothing.
    engine::Ref<engine::ui::CanvasGroup> target(group);
    engine::Tween::To([target] { return target ? target->Alpha : 0.0f; },
                      [target](float alpha) {
                          if (target) target->Alpha = alpha;
                      },
                      1, FadeSeconds)
        .SetUpdate(true)
        .SetTarget(group);
}

void WantedItem::OnDestroy() { LmTimerExt::UnscheduleAllCallbacks(this); }
