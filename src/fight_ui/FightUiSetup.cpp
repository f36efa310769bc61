/*
 * Ties the type names used in templates to the component classes of the fight's screens, so it has
 * to run before the first of those templates is instantiated. PopupEnd, PopupWanted and FoundPopup
 * register their own types, some of them several at once.
 */
#include "fight_ui/FightUiSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "fight_ui/BagItem.h"
#include "fight_ui/FoundPopup.h"
#include "fight_ui/LvUpItem.h"
#include "fight_ui/PageFight.h"
#include "fight_ui/PopupEnd.h"
#include "fight_ui/PopupLvUp.h"
#include "fight_ui/PopupPause.h"
#include "fight_ui/PopupWanted.h"
#include "framework/i18n/LmI18NImg.h"
#include "framework/i18n/LmI18NText.h"

void FightUiSetup::Register() {
    LmI18NText::Register();
    LmI18NImg::Register();
    engine::ComponentRegistry::Register<BagItem>("BagItem");
    engine::ComponentRegistry::Register<PageFight>("PageFight");
    engine::ComponentRegistry::Register<LvUpItem>("LvUpItem");
    engine::ComponentRegistry::Register<PopupLvUp>("PopupLvUp");
    engine::ComponentRegistry::Register<PopupPause>("PopupPause");
    PopupEnd::Register();
    PopupWanted::Register();
    FoundPopup::RegisterAll();
}
