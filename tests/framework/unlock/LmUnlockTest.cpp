// Unlock controls: each way of showing a locked control before and after its unlock, the
// tips built from the Unlock rows, and a tap on a lock overlay showing its tip.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/UiFixture.h"
#include "framework/unlock/LmUnlockCtrl.h"
#include "framework/unlock/LmUnlockMgr.h"
#include "meta/FixtureTables.h"

namespace {

using engine::ui::UiMaterial;

cfgs::Unlock Row(int id, cfgs::EUnlockCond cond, int value) {
    cfgs::Unlock row;
    row.Id = id;
    row.Cond = cond;
    row.Value = value;
    return row;
}

// The key doubles as the English text, so a tip built in the wrong language shows the key and
// fails the Chinese expectations in the tests below.
cfgs::I18NStr Str(const std::string& key, const std::string& zh) {
    cfgs::I18NStr row;
    row.Key = key;
    row.Zh = zh;
    row.En = key;
    return row;
}

class LmUnlockTest : public uitest::UiFixture {
protected:
    // The tables must be loaded and the language saved before the text manager's Init, so that
    // both are in place when it starts.
    void SetUp() override {
        UiFixture::SetUp();
        LmUnlockCtrl::Register();
        // Ids 1, 3, 4 and 5 have rows, while 99 and the ids from 101 up that the tests use have
        // none. The second text holds #0 twice, so filling in a value has to replace both places.
        FixtureTables()
            .Set("tbunlock", std::vector<cfgs::Unlock>{Row(1, cfgs::EUnlockCond::PassLevel, 2),
                                                       Row(3, cfgs::EUnlockCond::EnhanceLv, 5),
                                                       Row(4, cfgs::EUnlockCond::EndGuide, 0),
                                                       Row(5, cfgs::EUnlockCond::StartLevel, 7)})
            .Set("tbi18nstr", std::vector<cfgs::I18NStr>{Str("引导解锁提示", "完成新手引导后解锁"),
                                                         Str("强化解锁提示", "强化#0级后解锁，#0级"),
                                                         Str("通关解锁提示", "通关第#0关后解锁")})
            .Load();
        LmSaveMgr::Instance().SaveString("CurLang", "zh");
        LmI18NMgr::Instance().Init();
    }

    struct Made {
        engine::Node* Node;
        LmUnlockCtrl* Ctrl;
        engine::ui::Image* Img;
    };
    // The fields are set before the frame runs because the control applies its locked or unlocked
    // look when it starts in that frame. Without the material, matGray keeps the value the control
    // was constructed with.
    static Made MakeCtrl(engine::Node* parent, int id, LmUnlockType type, bool withMaterial = true) {
        engine::Node* n = engine::Node::Create("Locked", parent);
        auto* img = n->AddComponent<engine::ui::Image>();
        auto* ctrl = n->AddComponent<LmUnlockCtrl>();
        ctrl->unlockId = id;
        ctrl->unlockType = type;
        ctrl->img = img;
        if (withMaterial) ctrl->matGray = UiMaterial::Grayscale;
        Frame();
        return {n, ctrl, img};
    }
};

TEST_F(LmUnlockTest, EachTypeShowsTheLockUntilItsIdUnlocks) {
    struct Case {
        const char* Name;
        LmUnlockType Type;
        bool ActiveLocked, ActiveUnlocked;
        UiMaterial MatLocked, MatUnlocked;
    };
    const std::vector<Case> cases = {
        {"hide", LmUnlockType::Hide, false, true, UiMaterial::Default, UiMaterial::Default},
        {"gray", LmUnlockType::Gray, true, true, UiMaterial::Grayscale, UiMaterial::Default},
        {"lock", LmUnlockType::Lock, true, false, UiMaterial::Default, UiMaterial::Default},
    };
    // Counting up before use gives the cases ids 101, 102 and 103. An unlock stays in the manager,
    // so a shared id would make the second case start out already unlocked.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Node* root = engine::Node::Create("Page");
        Made m = MakeCtrl(root, ++id, c.Type);
        EXPECT_EQ(m.Node->ActiveSelf(), c.ActiveLocked);
        EXPECT_EQ(m.Img->Material, c.MatLocked);
        // For id 101 this raises Unlock_1101. A control that reacted to unlock events without
        // matching its own id would change here.
        LmEventMgr::Instance().Emit("Unlock_" + std::to_string(id + 1000));  // another id
        EXPECT_EQ(m.Node->ActiveSelf(), c.ActiveLocked);
        // In the hide case the node is inactive at this point, so the control has to hear about
        // the unlock while its node is switched off, or it could never show itself again.
        LmUnlockMgr::Instance().Unlock(id);
        EXPECT_EQ(m.Node->ActiveSelf(), c.ActiveUnlocked);
        EXPECT_EQ(m.Img->Material, c.MatUnlocked);
        // Already unlocked when it starts: unlocked at once.
        Made later = MakeCtrl(root, id, c.Type);
        EXPECT_EQ(later.Node->ActiveSelf(), c.ActiveUnlocked);
        EXPECT_EQ(later.Img->Material, c.MatUnlocked);
    }
}

// With the image set but no grey material, a locked control keeps its default look and stays
// active instead of failing or hiding.
TEST_F(LmUnlockTest, GreyingNeedsBothTheImageAndTheMaterial) {
    engine::Node* root = engine::Node::Create("Page");
    Made m = MakeCtrl(root, 1, LmUnlockType::Gray, false);
    EXPECT_EQ(m.Img->Material, UiMaterial::Default);
    EXPECT_TRUE(m.Node->ActiveSelf());
}

TEST_F(LmUnlockTest, AnUnknownTypeIsReportedAndChangesNothing) {
    engine::Node* root = engine::Node::Create("Page");
    // The cast makes a value outside the three types the tests use. The single frame inside
    // MakeCtrl is enough to bring out the report, and the node stays visible with its default
    // material.
    Made m = MakeCtrl(root, 1, static_cast<LmUnlockType>(7));
    EXPECT_TRUE(m.Node->ActiveSelf());
    EXPECT_EQ(m.Img->Material, UiMaterial::Default);
    EXPECT_EQ(engine::Log::CountContaining("unlockType 7 is out of range"), 1);
}

TEST_F(LmUnlockTest, TipsFollowTheRowsConditionAndValue) {
    struct Case {
        int Id;
        const char* Tip;
    };
    // Id 3 has value 5, which replaces both #0 marks in its text. Id 4 has no mark, so its value 0
    // never shows. Id 5 has a different condition from id 1 but shares its wording, with 7 filled
    // in.
    for (const Case& c : std::vector<Case>{{1, "通关第2关后解锁"},
                                           {3, "强化5级后解锁，5级"},
                                           {4, "完成新手引导后解锁"},
                                           {5, "通关第7关后解锁"}})
        EXPECT_EQ(LmUnlockMgr::Instance().GetUnlockTip(c.Id), c.Tip) << c.Id;
    // An id without a row throws rather than giving an empty tip.
    EXPECT_ANY_THROW(LmUnlockMgr::Instance().GetUnlockTip(99));
}

TEST_F(LmUnlockTest, TappingALockedOverlayShowsItsTip) {
    LmCanvas* canvas = MakeCanvas();
    ASSERT_NE(canvas, nullptr);
    engine::Node* overlay = engine::Node::Create("Lock", canvas->UiLayer.Get());
    engine::ui::RectTransform::Of(*overlay).SetSizeDelta({200, 200});
    overlay->AddComponent<engine::ui::Image>();
    auto* ctrl = overlay->AddComponent<LmUnlockCtrl>();
    ctrl->unlockId = 3;
    ctrl->unlockType = LmUnlockType::Lock;
    auto* button = overlay->AddComponent<engine::ui::Button>();
    // Capturing the raw pointer works because the button and the control sit on the same node.
    button->AddListener([ctrl] { ctrl->OnClickLock(); });
    // The control starts in this frame. Id 3 is still locked, so the overlay has to stay active,
    // or the tap below would have nothing to land on.
    Frame();
    ASSERT_TRUE(overlay->ActiveInHierarchy());
    engine::Vec2 at = engine::ui::RectTransform::Of(*overlay).LocalToScreen({0, 0});
    // Press and release use the same pointer id and the same point, which together make one click
    // on the button.
    engine::ui::EventSystem::Instance().PointerDown(1, at);
    engine::ui::EventSystem::Instance().PointerUp(1, at);
    ASSERT_TRUE(canvas->TipsBar);
    ASSERT_TRUE(canvas->TipsBar->Text);
    EXPECT_EQ(canvas->TipsBar->Text->GetText(), "强化5级后解锁，5级");
    EXPECT_TRUE(canvas->TipsBar->IsShowing());
}

}  // namespace
