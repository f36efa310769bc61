#pragma once
// Shows the per-language picture of `key` in the image of its node, at its native size:
// "Assets/Game/I18N/" + language + "/" + key + ".png", loaded asynchronously. An empty key
// shows no sprite; a node without an image is left alone.
//
// Each refresh supersedes the previous one: a picture that arrives after a newer refresh
// began is dropped, so a quick key change never ends on the older picture.
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/i18n/LmI18NComp.h"

class LmI18NImg : public LmI18NComp {
public:
    // Makes the class known to templates by name, with its field "key".
    static void Register();
    static void Reflect(engine::ClassBuilder<LmI18NImg>& c);
    // The picture's address for a language and key.
    static std::string PicturePath(const std::string& lang, const std::string& key);

    const std::string& Key() const { return key; }
    // A different key refreshes the image at once; the same key does nothing.
    void SetKey(const std::string& value);

    void Awake() override;
    void OnDestroy() override;

protected:
    void _onUpdateLang(LmEventArgs& args) override;

private:
    void ReleaseShown();

    std::string key;  // configured per template ("key")
    engine::ui::Image* _img = nullptr;  // a component of the same node
    std::shared_ptr<int> _generation = std::make_shared<int>(0);  // bumped by every refresh
    engine::SpritePtr _shown;  // the loaded picture this component holds, if any
};
