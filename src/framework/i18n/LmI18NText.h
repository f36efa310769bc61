#pragma once
// Shows the localised string of `key` in the text element of its node: the empty text for
// an empty key, and nothing at all on a node without a text element.
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/i18n/LmI18NComp.h"

class LmI18NText : public LmI18NComp {
public:
    // Makes the class known to templates by name, with its field "key".
    static void Register();
    static void Reflect(engine::ClassBuilder<LmI18NText>& c);

    const std::string& Key() const { return key; }
    // A different key refreshes the text at once; the same key does nothing.
    void SetKey(const std::string& value);

    void Awake() override;

protected:
    void _onUpdateLang(LmEventArgs& args) override;

private:
    std::string key;  // configured per template ("key")
    engine::ui::Text* _text = nullptr;  // a component of the same node, so it lives as long as this one
};
