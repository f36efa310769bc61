#pragma once
// The boot page: privacy consent, the SDKs, the platform login with its retry button, the
// audio, texts and tables, the managers, then the home page. It stays beneath the home
// page, still listening to the login events, until the first fight removes every screen.
//
// States: Consent (the privacy popup is open) -> Login (SDKs started, waiting for a login;
// the login button shows after a failure) -> Tables (loading) -> Home (the home page was
// asked for). A login failure or a user switch shows the login button in any state and
// opens nothing else; a later login success goes on from where the boot stood. Before
// all of it the language is chosen and the tables (with the texts) loaded, so that the
// privacy popup and the boot's own texts speak the player's language.
//
// Template fields: btnLogin (hidden at rest; ClickAction and IsPopup as LmPage).
// Bindable: OnClickBtnLogin.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPage.h"

class PageLoad : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Load/PageLoad.prefab";
    static constexpr const char* PopupPrivacyPrefab = "Assets/Prefabs/Load/PopupPrivacy.prefab";
    static constexpr const char* PageHomePrefab = "Assets/Prefabs/Home/PageHome.prefab";

    enum class State { Consent, Login, Tables, Home };

    engine::Ref<engine::Node> btnLogin;

    // Consent was given: starts the SDKs (the privacy popup calls it).
    void AgreePrivacyCb();
    // The login button: a login unless a user is signed in.
    void OnClickBtnLogin();

    State BootState() const { return _state; }
    static const char* StateName(State state);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::ClassBuilder<PageLoad>& c);

private:
    void _onLoginSuccess(LmEventArgs& args);
    void _onLoginFail(LmEventArgs& args);
    void _onTablesLoaded();
    // Opens the privacy popup, or goes on to the login when consent was given before.
    void _askConsent();
    // Runs `then` once the tables are in: at once when they are loaded already.
    void _loadTables(void (PageLoad::*then)());
    void _showLoginButton(bool show);

    State _state = State::Consent;
};
