#pragma once
// The animation of one of the book's tab buttons. Play raises the button picture, slides
// its underline in, then sweeps a glint across the picture every 2.5 s for as long as the
// tab stays active. Stop ends both at once, without completing them, and puts everything
// back at rest: the underline rests on the side of the other tab (x 94 for the tank tab,
// 0 for the monster tab) and slides to 47 when its tab becomes active.
//
// Both sequences are bound to the button's node and end with it.
//
// Template fields: rtImg, rtLine, rtLight (nodes with rectangles).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

class BookBtnAnim : public engine::Component {
public:
    static constexpr float ImgUpY = 6;
    static constexpr float ImgUpSeconds = 0.2f;
    static constexpr float LineOnX = 47;
    static constexpr float LineSeconds = 0.4f;
    static constexpr float LineRestTankX = 94;
    static constexpr engine::Vec2 LightFrom{-22, 22};
    static constexpr engine::Vec2 LightTo{22, -22};
    static constexpr float LightSeconds = 0.5f;
    static constexpr float LightPauseSeconds = 2;

    engine::Ref<engine::Node> rtImg;
    engine::Ref<engine::Node> rtLine;
    engine::Ref<engine::Node> rtLight;

    void Play();
    void Stop(bool isTank);
    bool IsPlaying() const { return _seq.IsActive() || _seqLight.IsActive(); }
    bool IsGlinting() const { return _seqLight.IsActive(); }

    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<BookBtnAnim>& c);

private:
    void _startLight();
    void _killAll();

    engine::Sequence _seq;
    engine::Sequence _seqLight;
};
