#pragma once
// One reward card of the wanted popup: an evolved weapon (orange name, evolution label), a
// levelled weapon or accessory (white name, level label) or the gold a slot paid instead
// (gold name and label). It starts transparent and fades in a second after it is set up,
// with a firework of the bounty's colour behind it.
//
// Template fields: canvasGroup, img, textName, textLv, textEvo, textGold, firework.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Firework;

class WantedItem : public engine::Component {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/FightUi/WantedItem.prefab";
    static constexpr float FadeDelay = 1;
    static constexpr float FadeSeconds = 0.5f;
    // The name of the gold card (evolved weapons are named in GameColor::Orange).
    static constexpr engine::Color GoldYellow{1, 0.92156863f, 0.015686275f, 1};

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Text> textLv;
    engine::Ref<engine::ui::Text> textEvo;
    engine::Ref<engine::ui::Text> textGold;
    engine::Ref<::Firework> firework;

    // An id without a Book row keeps the template's picture and name, with one warning.
    void Init(int32_t id, int color);
    int32_t ItemId() const { return _id; }

    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<WantedItem>& c);

private:
    void _fadeIn();

    int32_t _id = 0;
};
