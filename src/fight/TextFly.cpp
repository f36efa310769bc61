#include "fight/TextFly.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/WorldText.h"
#include "engine/tween/NodeTweens.h"
#include "fight/FightMgr.h"
#include "framework/res/LmPoolMgr.h"
#include "meta/common/GameColor.h"

engine::Color TextFly::ColorOf(LmEDmgType dmgType) {
    switch (dmgType) {
        case LmEDmgType::Crit: return GameColor::Orange;
        case LmEDmgType::Fire: return {1, 0, 0, 1};
        case LmEDmgType::Ice: return {0, 1, 1, 1};
        case LmEDmgType::Lightning: return {1, 0.92156863f, 0.015686275f, 1};
        case LmEDmgType::ReDmg: return {1, 0, 1, 1};
        case LmEDmgType::Heal: return {0, 1, 0, 1};
        case LmEDmgType::Immune:
        case LmEDmgType::Miss: return {0.5f, 0.5f, 0.5f, 1};
        default: return engine::Color::White();
    }
}

void TextFly::Init(const std::string& str, LmEDmgType dmgType) {
    if (engine::WorldText* text = Text.Get()) {
        text->SetText(str);
        text->SetColor(ColorOf(dmgType));
    }
    engine::Node* node = GetNode();
    node->SetLocalScale(engine::Vec3::One());
    _seq.Kill();
    _seq = engine::Sequence::Create();
    engine::Tween rise = engine::NodeTweens::LocalMoveZ(node, Rise, Duration);
    rise.SetRelative().SetEase(engine::Ease::InQuad);
    engine::Tween shrink = engine::NodeTweens::Scale(node, engine::Vec3{0, 0, 0}, Duration);
    shrink.SetEase(engine::Ease::InBack);
    _seq.Append(rise).Join(shrink);
    engine::Ref<TextFly> self(this);
    _seq.SetTarget(node).OnComplete([self] {
        if (self) self->_return();
    });
}

void TextFly::_return() {
    _seq.Kill();
    LmPoolMgr::Instance().Return(FightMgr::TextFlyPrefab, engine::Ref<engine::Node>(GetNode()));
}

void TextFly::Awake() {
    if (engine::WorldText* text = Text.Get()) {
        engine::TextStyle style = text->Style();
        style.Size = Size;
        text->SetStyle(style);
        // Numbers are drawn above every fight sprite.
        text->SetSortingOrder(20);
    }
}

void TextFly::OnDestroy() { _seq.Kill(); }

void TextFly::Reflect(engine::ClassBuilder<TextFly>& c) { c.Field("Text", &TextFly::Text).Field("Size", &TextFly::Size); }

void TextFly::Register() { engine::ComponentRegistry::Register<TextFly>("Fight.TextFly"); }
