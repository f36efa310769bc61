#pragma once
// A picture an entry of a recycling list shows: loaded asynchronously, held while shown,
// released when replaced or when the slot goes.
//
// Contract: the newest Show wins. A load that ends after a later Show (the entry was
// recycled to other data meanwhile) is released and never reaches the image, so a slow
// tank picture cannot land on the entry that now shows gold. The image is disabled from
// Show until its picture arrives, so it never shows the previous data's picture, nor a
// blank quad when the load fails.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"

class IconSlot {
public:
    // How the picture is sized once it arrives.
    enum class Size { Keep, Native, Native4x };

    IconSlot();
    ~IconSlot();
    IconSlot(const IconSlot&) = delete;
    IconSlot& operator=(const IconSlot&) = delete;

    void Show(engine::ui::Image* img, std::string address, Size size);
    // Hides the image (when given) and forgets any load in flight.
    void Hide(engine::ui::Image* img);

    // The address of the newest Show; empty after Hide.
    const std::string& Address() const { return _state->Address; }

private:
    struct State {
        int Serial = 0;
        std::string Address;
        engine::SpritePtr Held;  // loaded through LmResUtils, released once replaced
    };
    static engine::Task<void> LoadTask(std::shared_ptr<State> state, int serial, engine::Ref<engine::ui::Image> img,
                                       Size size);

    std::shared_ptr<State> _state;
};
