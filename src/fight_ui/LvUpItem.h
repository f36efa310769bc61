#pragma once
// One choice card of the level-up popup: a weapon (ids 1001 to 2999) or an accessory to
// take or to level, with its icon, name and what it gives, the level it will reach when
// owned, a "new" marker when not, and the owned partner it would evolve with.
//
// A card applies once: the first tap makes its button non-interactable.
//
// Template fields: btn, img, textName, textDesc, textLv, textNew, textEvo (the hint's
// root: shown or hidden as a whole), imgEvo, textEvoName. Bindable: OnClick.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cfgs {
struct Book;
struct Weapon;
struct Item;
}  // namespace cfgs

class LvUpItem : public engine::Component {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/FightUi/LvUpItem.prefab";

    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textDesc;
    engine::Ref<engine::ui::Text> textLv;
    engine::Ref<engine::ui::Text> textNew;
    engine::Ref<engine::ui::Text> textEvo;
    engine::Ref<engine::ui::Image> imgEvo;
    engine::Ref<engine::ui::Text> textEvoName;

    // An id without its Book (or Weapon, Item) row shows what the template holds, with one
    // warning; tapping it still hands the id to the tank, which refuses unknown ids.
    void Init(int32_t id);
    void OnClick();
    int32_t ItemId() const { return _id; }

    static bool IsWeaponId(int32_t id) { return id > 1000 && id < 3000; }

    static void Reflect(engine::ClassBuilder<LvUpItem>& c);

private:
    void _initWeapon(const cfgs::Book& b, const cfgs::Weapon& weapon);
    void _initItem(const cfgs::Book& b, const cfgs::Item& item);
    // An owned choice: what its next level gives, and that level when there is one.
    void _showOwned(const std::string& desc, std::optional<int> nextLv);
    // A choice not yet owned: what it gives and the "new" marker (the hint is set apart).
    void _showNew(const std::string& desc);
    // Shows the evolution hint with the partner's icon and name (its Book row).
    void _showEvo(int32_t partnerId);
    void _hideEvo();

    int32_t _id = 0;
};
