#pragma once
// One achievement passed in the fight, on the end popup's list: what it asked for and
// what it unlocked or paid, with the reward's picture.
//
// Template fields: textDesc, textUnlock, imgIcon.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cfgs {
struct Ach;
}

class EndAchItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> textDesc;
    engine::Ref<engine::ui::Text> textUnlock;
    engine::Ref<engine::ui::Image> imgIcon;

    // A reward whose row is missing keeps the template's unlock text and icon (one warning).
    void Init(const cfgs::Ach& cfg);

    // The unlock line for the row's reward; empty when the reward's row is missing.
    static std::string UnlockText(const cfgs::Ach& cfg);

    static void Reflect(engine::ClassBuilder<EndAchItem>& c);
};
