#include "framework/i18n/LmI18NImg.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"

namespace {

// Loads the picture and shows it, unless the component is gone or a newer refresh began
// meanwhile (then the picture is let go at once).
engine::Task<void> ShowPicture(engine::Ref<engine::Component> owner, std::shared_ptr<int> generation, int mine,
                               std::string address, std::function<void(engine::SpritePtr)> show) {
    engine::SpritePtr sprite = co_await LmResUtils::Load<engine::Sprite>(address);
    if (!sprite) co_return;
    if (!owner.IsAlive() || *generation != mine) {
        LmResUtils::Release(sprite);
        co_return;
    }
    show(std::move(sprite));
}

}  // namespace

void LmI18NImg::Register() { engine::ComponentRegistry::Register<LmI18NImg>("LmI18NImg"); }

void LmI18NImg::Reflect(engine::ClassBuilder<LmI18NImg>& c) { c.Field("key", &LmI18NImg::key); }

std::string LmI18NImg::PicturePath(const std::string& lang, const std::string& key) {
    return "Assets/Game/I18N/" + lang + "/" + key + ".png";
}

void LmI18NImg::SetKey(const std::string& value) {
    if (value == key) return;
    key = value;
    Refresh();
}

void LmI18NImg::Awake() { _img = GetNode()->GetComponent<engine::ui::Image>(); }

void LmI18NImg::OnDestroy() { ReleaseShown(); }

void LmI18NImg::_onUpdateLang(LmEventArgs&) {
    if (!_img) return;
    int mine = ++*_generation;
    if (key.empty()) {
        ReleaseShown();
        _img->SetSprite(nullptr);
        return;
    }
    // The image belongs to this node, so it is alive whenever this component is.
    std::function<void(engine::SpritePtr)> show = [this](engine::SpritePtr sprite) {
        ReleaseShown();
        _shown = sprite;
        _img->SetSprite(std::move(sprite));
        _img->SetNativeSize();
    };
    engine::Spawn(ShowPicture(engine::Ref<engine::Component>(this), _generation, mine,
                              PicturePath(LmI18NMgr::Instance().CurLang(), key), std::move(show)));
}

void LmI18NImg::ReleaseShown() {
    if (!_shown) return;
    LmResUtils::Release(_shown);
    _shown.reset();
}
