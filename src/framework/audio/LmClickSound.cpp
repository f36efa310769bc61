/*
 * Picks the clip from clickSoundType on each pointer-down and hands its path to the shared
 * LmAudioMgr.
 */
#include "framework/audio/LmClickSound.h"

#include "framework/audio/LmAudioMgr.h"

void LmClickSound::Register() { engine::ComponentRegistry::Register<LmClickSound>("LmClickSound"); }

void LmClickSound::OnPointerDown(const engine::ui::PointerEventData&) {
    LmAudioMgr::Instance().PlaySound(clickSoundType == ClickSoundType::Yes ? YesClip : DefaultClip);
}
