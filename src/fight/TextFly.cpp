#include "fight/TextFly.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "fight/FightMgr.h"
#include "framework/res/LmPoolMgr.h"
#include "meta/common/GameColor.h"

namespace {

// The flying numbers in the order they started. A number that lands leaves a hole (it
// may land while the list is being walked); holes are squeezed out before each walk.
struct Flock {
    std::vector<TextFly*> Items;
    size_t Holes = 0;
    engine::Tween Driver;
};

Flock& TheFlock() {
    static Flock flock;
    return flock;
}

}  // namespace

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

// Both follow the value tween's arithmetic (float lerp by the eased double, exact ends).
float TextFly::ScaleAt(double age) {
    // The swing a tween's SetEase gives by default (the overshoot passed as a float).
    constexpr double overshoot = static_cast<float>(engine::Easing::DefaultOvershoot);
    const double eased = engine::Easing::Evaluate(engine::Ease::InBack, age / Duration, overshoot);
    if (eased == 1) return 0;
    if (eased == 0) return 1;
    return 1 + -1.0f * static_cast<float>(eased);
}

float TextFly::RiseAt(float startZ, double age) {
    const float endZ = startZ + Rise;
    const double eased = engine::Easing::Evaluate(engine::Ease::InQuad, age / Duration);
    if (eased == 1) return endZ;
    if (eased == 0) return startZ;
    return startZ + (endZ - startZ) * static_cast<float>(eased);
}

size_t TextFly::FlyingCount() {
    Flock& flock = TheFlock();
    return flock.Items.size() - flock.Holes;
}

void TextFly::Init(const std::string& str, LmEDmgType dmgType) {
    if (engine::WorldText* text = Text.Get()) {
        text->SetText(str);
        text->SetColor(ColorOf(dmgType));
    }
    GetNode()->SetLocalScale(engine::Vec3::One());
    Stop();
    _age = 0;
    _started = false;
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    _heldUntilFrame = tweens.IsUpdating() ? engine::Time::FrameCount() : -1;
    Flock& flock = TheFlock();
    _listSlot = static_cast<int>(flock.Items.size());
    flock.Items.push_back(this);
    if (!flock.Driver.IsActive()) {
        // Endless, in scaled time: it moves exactly when the numbers' own tweens would.
        flock.Driver = engine::Tween::Float(0, 1, 1, [](float) {});
        flock.Driver.SetLoops(-1).OnUpdate(&TextFly::AdvanceAll);
    }
}

void TextFly::AdvanceAll() {
    Flock& flock = TheFlock();
    if (flock.Holes > 0) {
        size_t out = 0;
        for (TextFly* fly : flock.Items) {
            if (!fly) continue;
            fly->_listSlot = static_cast<int>(out);
            flock.Items[out++] = fly;
        }
        flock.Items.resize(out);
        flock.Holes = 0;
    }
    const double dt = engine::Time::DeltaTime();
    const int64_t frame = engine::Time::FrameCount();
    // By index: a landing number leaves a hole, nothing joins behind the walk's end.
    // Numbers and their nodes lie all over the heap: fetched a few ahead, the node once
    // its number (which names it) has arrived.
    constexpr size_t FlyAhead = 8, NodeAhead = 4;
    const size_t count = flock.Items.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + FlyAhead < count && flock.Items[i + FlyAhead]) engine::Prefetch(flock.Items[i + FlyAhead], sizeof(TextFly));
        if (i + NodeAhead < count && flock.Items[i + NodeAhead]) flock.Items[i + NodeAhead]->GetNode()->PrefetchTransform();
        TextFly* fly = flock.Items[i];
        if (!fly || fly->_heldUntilFrame == frame) continue;
        if (!fly->Advance(dt)) fly->_return();
    }
}

bool TextFly::Advance(double dt) {
    engine::Node* node = GetNode();
    if (!_started) {
        _started = true;
        _startZ = node->LocalPosition().z;
        _age = std::max(0.0, dt);
    } else if (dt > 0) {
        _age += dt;
    } else {
        return true;
    }
    _age = std::clamp(_age, 0.0, static_cast<double>(Duration));
    if (Duration - _age <= engine::TweenCore::Epsilon) _age = Duration;
    engine::Vec3 local = node->LocalPosition();
    local.z = RiseAt(_startZ, _age);
    node->SetLocalPosition(local);
    const float scale = ScaleAt(_age);
    node->SetLocalScale({scale, scale, scale});
    return _age < Duration;
}

void TextFly::Stop() {
    if (_listSlot < 0) return;
    Flock& flock = TheFlock();
    if (static_cast<size_t>(_listSlot) < flock.Items.size() && flock.Items[_listSlot] == this) {
        flock.Items[_listSlot] = nullptr;
        ++flock.Holes;
    }
    _listSlot = -1;
}

void TextFly::_return() {
    Stop();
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

// Like its tweens, a number keeps ageing while its node is inactive and stops only when
// it is freed.
void TextFly::OnDestroy() { Stop(); }

TextFly::~TextFly() { Stop(); }

void TextFly::Reflect(engine::ClassBuilder<TextFly>& c) { c.Field("Text", &TextFly::Text).Field("Size", &TextFly::Size); }

void TextFly::Register() { engine::ComponentRegistry::Register<TextFly>("Fight.TextFly"); }
