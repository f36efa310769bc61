#include "meta/load/PageLoad.h"

#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmCfgLoad.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/load/BootSteps.h"
#include "sdk/report/PlatformLogin.h"
#include "tables/LmCfgUtils.h"

void PageLoad::Reflect(engine::ClassBuilder<PageLoad>& c) {
    c.Base("LmPage").Field("btnLogin", &PageLoad::btnLogin).Method("OnClickBtnLogin", &PageLoad::OnClickBtnLogin);
}

const char* PageLoad::StateName(State state) {
    switch (state) {
        case State::Consent: return "consent";
        case State::Login: return "login";
        case State::Tables: return "tables";
        case State::Home: return "home";
    }
    return "?";
}

void PageLoad::OnEnable() {
    LmEventMgr& events = LmEventMgr::Instance();
    events.On("LoginSuccess", LmBind(this, &PageLoad::_onLoginSuccess), this);
    events.On("LoginFail", LmBind(this, &PageLoad::_onLoginFail), this);
}

void PageLoad::OnDisable() { LmEventMgr::Instance().TargetOff(this); }

void PageLoad::Start() {
    LmPage::Start();
    _showLoginButton(false);
    // The boot speaks the player's language, whose texts come with the tables: the language
    // is chosen and the tables loaded before the consent and the login, instead of after.
    LmI18NMgr::Instance().Init();
    _loadTables(&PageLoad::_askConsent);
}

void PageLoad::_askConsent() {
    // The boot's own texts were shown before the language and its texts were known.
    LmEventMgr::Instance().Emit("UpdateLang");
    if (LmSaveMgr::Instance().LoadBool("AgreePrivacy", false)) {
        AgreePrivacyCb();
        return;
    }
    LmUiMgr::Instance().AddUI(PopupPrivacyPrefab, LmEUiLayer::Popup);
}

void PageLoad::AgreePrivacyCb() {
    if (_state == State::Consent) _state = State::Login;
    BootSteps::StartSdks();
}

void PageLoad::OnClickBtnLogin() { PlatformLogin::DoLogin(); }

void PageLoad::_onLoginSuccess(LmEventArgs&) {
    // A login that succeeds again later (after a user switch) only hides the button.
    if (_state != State::Login) {
        if (_state == State::Home) _showLoginButton(false);
        return;
    }
    _state = State::Tables;
    BootSteps::StartServices();
    _loadTables(&PageLoad::_onTablesLoaded);
}

void PageLoad::_loadTables(void (PageLoad::*then)()) {
    if (cfgs::LmCfgUtils::IsLoaded()) {
        // Loading twice would replace the rows every manager points into.
        (this->*then)();
        return;
    }
    engine::Ref<PageLoad> self(this);
    // The automation entry into a fight may have loaded the tables meanwhile: a second
    // build would replace the rows every manager points into.
    LmCfgLoad::Sink sink{&cfgs::LmCfgUtils::AddToCache, [] {
                             if (!cfgs::LmCfgUtils::IsLoaded()) cfgs::LmCfgUtils::BuildFromCache();
                         }};
    LmCfgLoad::Start(
        [self, then] {
            if (PageLoad* page = self.Get(); page && !page->GetNode()->IsDestroying()) (page->*then)();
        },
        std::move(sink));
}

void PageLoad::_onLoginFail(LmEventArgs&) { _showLoginButton(true); }

void PageLoad::_onTablesLoaded() {
    BootSteps::InitManagers();
    _state = State::Home;
    _showLoginButton(false);
    LmUiMgr::Instance().AddUI(PageHomePrefab, LmEUiLayer::Base);
}

void PageLoad::_showLoginButton(bool show) {
    if (engine::Node* button = btnLogin.Get()) button->SetActive(show);
}
