#pragma once
// Base of the components that put localised content on their node. While enabled it
// listens to "UpdateLang" and refreshes on it; enabling refreshes at once, so a component
// that was disabled while the language changed catches up when it is enabled again.
#include "engine/core/Component.h"
#include "framework/events/LmEventArgs.h"

class LmI18NComp : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shows the content for the current language. Nothing in the base.
    virtual void _onUpdateLang(LmEventArgs& args);
    void Refresh();

private:
    void OnUpdateLang(LmEventArgs& args) { _onUpdateLang(args); }
};
