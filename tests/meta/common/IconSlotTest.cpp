// The picture of a recycled list entry: only the newest request reaches the image, what
// was loaded for it is released when replaced, and a picture that cannot load shows none.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/res/LmResUtils.h"
#include "meta/common/IconSlot.h"
#include "meta/load/HubFixture.h"

namespace hubtest {
namespace {

class IconSlotTest : public HubFixture {
protected:
    static constexpr const char* Tank = "Assets/Textures/Tank/3_1_0.png";
    static constexpr const char* Gold = "Assets/Atlas/Common.spriteatlasv2[gold]";

    void SetUp() override {
        HubFixture::SetUp();
        ASSERT_NE(StartToHome(), nullptr);  // the game's assets and the canvas
        _node = engine::Node::Create("Icon", Home()->GetNode());
        _img = _node->AddComponent<engine::ui::Image>();
    }
    engine::Node* _node = nullptr;
    engine::ui::Image* _img = nullptr;
};

// An entry showing an unlocked thing is recycled to a locked one in the same frame: the
// picture asked for first must not come back once it arrives.
TEST_F(IconSlotTest, APictureThatArrivesAfterHideStaysAway) {
    IconSlot slot;
    slot.Show(_img, Gold, IconSlot::Size::Native);
    EXPECT_FALSE(_img->Enabled()) << "nothing of the previous data shows meanwhile";
    slot.Hide(_img);
    Frames(10);
    EXPECT_FALSE(_img->Enabled());
    EXPECT_EQ(_img->GetSprite(), nullptr);
    EXPECT_EQ(slot.Address(), "");
    slot.Show(_img, Gold, IconSlot::Size::Native);
    Frames(10);
    ASSERT_TRUE(_img->GetSprite());
    EXPECT_EQ(_img->GetSprite()->Name, "gold");
    EXPECT_TRUE(_img->Enabled());
    EXPECT_EQ(_img->Rect().SizeDelta(), (engine::Vec2{48, 48}));  // its native size
}

TEST_F(IconSlotTest, AReplacedPictureIsReleasedAndTheLastOneWithTheSlot) {
    engine::SpritePtr tank;
    {
        IconSlot slot;
        slot.Show(_img, Tank, IconSlot::Size::Native4x);
        Frames(10);
        tank = _img->GetSprite();
        ASSERT_TRUE(tank);
        EXPECT_EQ(LmResUtils::RefCount(tank.get()), 1);
        EXPECT_EQ(_img->Rect().SizeDelta(), (engine::Vec2{tank->Pixels.width * 4, tank->Pixels.height * 4}));
        slot.Show(_img, Gold, IconSlot::Size::Native);
        Frames(10);
        EXPECT_EQ(LmResUtils::RefCount(tank.get()), 0);
        EXPECT_EQ(LmResUtils::RefCount(_img->GetSprite().get()), 1);
        tank = _img->GetSprite();
    }
    EXPECT_EQ(LmResUtils::RefCount(tank.get()), 0) << "the slot's last picture goes with it";
}

TEST_F(IconSlotTest, APictureThatCannotLoadLeavesTheImageHidden) {
    IconSlot slot;
    slot.Show(_img, Gold, IconSlot::Size::Native);
    Frames(10);
    slot.Show(_img, "Assets/Atlas/Common.spriteatlasv2[no_such_icon]", IconSlot::Size::Native);
    Frames(10);
    EXPECT_FALSE(_img->Enabled());
}

}  // namespace
}  // namespace hubtest
