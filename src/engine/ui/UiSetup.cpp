/*
 * Fills the component registry in one pass and keeps no state of its own. The rectangle's template
 * key comes first, then the classes, ordered so that a base is known before anything that derives
 * from it. A new base class therefore has to go in ahead of its derived classes, not at the end of
 * the list.
 */
#include "engine/ui/UiSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void UiSetup::RegisterAll() {
    RectTransform::RegisterTemplateKey();
    // Bases first: derived classes inherit their named fields.
    ComponentRegistry::Register<Graphic>("Graphic");
    ComponentRegistry::Register<Selectable>("Selectable");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    // Press is bound to its name as well, so a caller holding just the string can reach it through
    // the registry.
    ComponentRegistry::Register<Button>("Button").Method("Press", &Button::Press);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RowLayout>("RowLayout");
    ComponentRegistry::Register<FocusScope>("FocusScope");
}

}  // namespace engine::ui
