#pragma once
// One weapon row of the end popup: icon, name (orange for evolved weapons), the level it
// reached, its total damage, how long it was carried and its damage per second.
//
// Template fields: imgIcon, textName, textLv, textDmg, textTime, textDps.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class WeaponCtrl;

class EndWeaponItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textLv;
    engine::Ref<engine::ui::Text> textDmg;
    engine::Ref<engine::ui::Text> textTime;
    engine::Ref<engine::ui::Text> textDps;

    // A weapon without a Book row keeps the template's icon and name (one warning); its
    // figures still show.
    void Init(const WeaponCtrl& weapon);

    // Evolved weapons are 2001 to 2999.
    static bool IsEvolved(int32_t weaponId) { return weaponId >= 2001 && weaponId <= 2999; }
    // Damage per second over the time carried; "0" when it was carried for no time.
    static std::string DpsText(int totalDmg, float lifeTime);

    static void Reflect(engine::ClassBuilder<EndWeaponItem>& c);
};
