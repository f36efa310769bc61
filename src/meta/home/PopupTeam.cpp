/*
 * Plays the popup's own track while it is open and hands each link button's key to TeamLinks,
 * which looks it up under "team" in the links file.
 */
#include "meta/home/PopupTeam.h"

#include "framework/audio/LmAudioMgr.h"
#include "meta/home/PageHome.h"
#include "meta/home/TeamLinks.h"

void PopupTeam::Reflect(engine::ClassBuilder<PopupTeam>& c) {
    c.Base("LmPopup")
        .Method("OnClickBtnSelf", &PopupTeam::OnClickBtnSelf)
        .Method("OnClickBtnArt", &PopupTeam::OnClickBtnArt)
        .Method("OnClickBtnQq", &PopupTeam::OnClickBtnQq);
}

void PopupTeam::Start() {
    LmPopup::Start();
    LmAudioMgr::Instance().PlayBgm(BgmTeam, true);
}

void PopupTeam::OnClickBtnSelf() { TeamLinks::Open("self"); }

void PopupTeam::OnClickBtnArt() { TeamLinks::Open("art"); }

void PopupTeam::OnClickBtnQq() { TeamLinks::Open("qq"); }

void PopupTeam::OnClickBtnClose() {
    // A close asked for while a fade runs is dropped by the popup: the music stays too.
    if (IsFading() || GetNode()->IsDestroying()) return;
    // Reached once the checks above show that the close will be taken, so the music changes along
    // with the popup.
    LmPopup::OnClickBtnClose();
    LmAudioMgr& audio = LmAudioMgr::Instance();
    audio.StopBgm();
    audio.PlayBgm(PageHome::BgmHome, true);
}
