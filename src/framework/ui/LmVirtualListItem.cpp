/*
 * Fills RT on waking; a subclass that overrides Awake must call this one, or RT stays null.
 */
#include "framework/ui/LmVirtualListItem.h"

#include "engine/core/Node.h"

void LmVirtualListItem::Awake() { RT = &engine::ui::RectTransform::Of(*GetNode()); }
