/*
 * Loads a sprite in a coroutine and shows it if its request is still the newest. Show, Hide and
 * the destructor each raise Serial, and LoadTask compares the number it was given with the current
 * one after its wait. The state is shared with the task, so it outlives the slot while a load is
 * running.
 */
#include "meta/common/IconSlot.h"

#include "engine/task/TaskScheduler.h"
#include "engine/ui/RectTransform.h"
#include "framework/res/LmResUtils.h"

IconSlot::IconSlot() : _state(std::make_shared<State>()) {}

IconSlot::~IconSlot() {
    // Makes a running load stale, so that it releases its own sprite instead of storing it in Held
    // after the slot has gone.
    ++_state->Serial;
    LmResUtils::Release(_state->Held);
    _state->Held.reset();
}

void IconSlot::Show(engine::ui::Image* img, std::string address, Size size) {
    const int serial = ++_state->Serial;
    _state->Address = address;
    // Serial is already raised at this point, so a call without an image still cancels the load
    // before it.
    if (!img) return;
    img->SetEnabled(false);
    engine::Spawn(LoadTask(_state, serial, engine::Ref<engine::ui::Image>(img), size));
}

void IconSlot::Hide(engine::ui::Image* img) {
    ++_state->Serial;
    _state->Address.clear();
    if (img) img->SetEnabled(false);
}

engine::Task<void> IconSlot::LoadTask(std::shared_ptr<State> state, int serial, engine::Ref<engine::ui::Image> img,
                                      Size size) {
    engine::SpritePtr sprite = co_await LmResUtils::Load<engine::Sprite>(state->Address);
    if (!sprite) co_return;
    engine::ui::Image* image = img.Get();
    // Show A takes serial 1 and Show B serial 2; if A arrives late, 2 != 1 and its sprite is
    // released unseen.
    if (!image || state->Serial != serial) {
        LmResUtils::Release(sprite);
        co_return;
    }
    LmResUtils::Release(state->Held);
    state->Held = sprite;
    image->SetSprite(sprite);
    if (size != Size::Keep) image->SetNativeSize();
    if (size == Size::Native4x) {
        engine::ui::RectTransform& rt = image->Rect();
        // The size was just reset to native, so repeated shows do not add up: a 32 by 32 sprite
        // becomes 128 by 128 each time.
        rt.SetSizeDelta(rt.SizeDelta() * 4.0f);
    }
    image->SetEnabled(true);
}
