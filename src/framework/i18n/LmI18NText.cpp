/*
 * Finds the node's text element once on waking and rewrites its string on each refresh.
 */
#include "framework/i18n/LmI18NText.h"

#include "engine/core/Node.h"
#include "framework/i18n/LmI18NMgr.h"

void LmI18NText::Register() { engine::ComponentRegistry::Register<LmI18NText>("LmI18NText"); }

void LmI18NText::Reflect(engine::ClassBuilder<LmI18NText>& c) { c.Field("key", &LmI18NText::key); }

void LmI18NText::SetKey(const std::string& value) {
    if (value == key) return;
    key = value;
    Refresh();
}

void LmI18NText::Awake() { _text = GetNode()->GetComponent<engine::ui::Text>(); }

void LmI18NText::_onUpdateLang(LmEventArgs&) {
    // Also covers a SetKey made before Awake: the key is kept for a later refresh.
    if (!_text) return;
    _text->SetText(key.empty() ? std::string() : LmI18NMgr::Instance().GetStr(key));
}
