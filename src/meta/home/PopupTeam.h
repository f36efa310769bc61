#pragma once
// The credits popup: its own music while open, and three links (the author's video-site
// page, the art-credit page, the players' chat group) opened in the system's browser.
// Closing it, by its button or a tap beside it, brings the home music back.
//
// Bindable: OnClickBtnSelf, OnClickBtnArt, OnClickBtnQq, OnClickBtnClose.
#include "framework/ui/LmPopup.h"

class PopupTeam : public LmPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Home/PopupTeam.prefab";
    static constexpr const char* BgmTeam = "Assets/Audios/bgm_team.ogg";

    void OnClickBtnSelf();
    void OnClickBtnArt();
    void OnClickBtnQq();
    void OnClickBtnClose() override;

    void Start() override;

    static void Reflect(engine::ClassBuilder<PopupTeam>& c);
};
