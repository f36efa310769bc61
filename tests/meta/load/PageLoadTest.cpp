// The boot: consent, the SDKs and login, audio and texts, the tables, the managers in
// order, the home page; the login's retry button; refusing consent.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/platform/Application.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/ui/LmCanvas.h"
#include "meta/load/HubFixture.h"
#include "meta/BagMgr.h"
#include "meta/load/BootSteps.h"
#include "sdk/ad/LmAdMgr.h"
#include "sdk/report/LocalLoginSdk.h"
#include "tables/LmCfgUtils.h"

namespace hubtest {
namespace {

class PageLoadTest : public HubFixture {
protected:
    // The text of the node at a path under the canvas ("?" when there is none).
    static std::string TextAt(const std::string& path) {
        engine::Node* node = Ui().Canvas()->GetNode()->Find(path);
        auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : std::string("?");
    }
};

TEST_F(PageLoadTest, AFirstStartAsksForConsentAndAgreeingLeadsThroughTheLoginToHome) {
    // A save from an earlier install of the ad counters: the boot must read them, not reset them.
    Save().SaveInt("TotalAd", 7);
    Start();
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PageLoad::PopupPrivacyPrefab) != nullptr; }));
    Frames(20);
    EXPECT_EQ(Boot()->BootState(), PageLoad::State::Consent);
    EXPECT_FALSE(BootSteps::SdksStarted());
    Frames(120);  // nothing moves without an answer
    EXPECT_EQ(Home(), nullptr);

    Tap(PrivacyYes);
    EXPECT_TRUE(Save().LoadBool("AgreePrivacy", false));
    EXPECT_TRUE(BootSteps::SdksStarted());
    EXPECT_EQ(LmAdMgr::Instance().TotalAdTimes(), 7);
    ASSERT_TRUE(RunUntil([] { return Home() != nullptr; }));
    EXPECT_TRUE(cfgs::LmCfgUtils::IsLoaded());
    EXPECT_TRUE(BootSteps::ManagersReady());
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::EnergyId), 30);  // a first start's bag
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "zh");
    EXPECT_EQ(Save().LoadString("CurLang", ""), "zh");
    EXPECT_NE(LmAudioMgr::Instance().BgmSource(), nullptr);
    Frames(30);
    EXPECT_EQ(Ui().GetUI(PageLoad::PopupPrivacyPrefab), nullptr);
    // The boot page stays beneath, its button hidden.
    ASSERT_NE(Boot(), nullptr);
    EXPECT_EQ(Boot()->BootState(), PageLoad::State::Home);
    EXPECT_FALSE(Boot()->btnLogin->ActiveSelf());
    // Keyed texts read the table in the chosen language.
    engine::Node* label = Home()->GetNode()->Find("BtnStart/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::ui::Text>()->GetText(), "开始游戏");
}

// The boot's texts are in the player's language from the start: the consent on a first
// start, the retry button and the loading line on a later one.
TEST_F(PageLoadTest, AFirstStartAsksForConsentInTheDevicesLanguage) {
    engine::DeviceLanguage::SetOverride("en_GB.UTF-8");
    Start();
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PageLoad::PopupPrivacyPrefab) != nullptr; }));
    Frames(20);
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "en");
    EXPECT_EQ(TextAt("PopupLayer/PopupPrivacy(Clone)/Panel/Title"), "Privacy policy");
    EXPECT_EQ(TextAt(std::string(PrivacyYes) + "/Text"), "Agree");
    EXPECT_EQ(TextAt("BaseLayer/PageLoad(Clone)/Tips"), "Loading...");
}

TEST_F(PageLoadTest, ALaterStartShowsTheBootInTheChosenLanguage) {
    Save().SaveBool("AgreePrivacy", true);
    Save().SaveString("CurLang", "en");  // chosen before, on this Chinese device
    LocalLoginSdk::SetFailRequested(true);
    Start();
    ASSERT_TRUE(RunUntil([] { return Boot() && Boot()->btnLogin->ActiveSelf(); }));
    EXPECT_EQ(TextAt(std::string(LoginButton) + "/Text"), "Log in");
    EXPECT_EQ(TextAt("BaseLayer/PageLoad(Clone)/Tips"), "Loading...");
    LocalLoginSdk::SetFailRequested(false);
}

TEST_F(PageLoadTest, ConsentGivenEarlierSkipsThePopup) {
    Save().SaveBool("AgreePrivacy", true);
    Start();
    bool popupSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        popupSeen = popupSeen || Ui().IsOpenOrLoading(PageLoad::PopupPrivacyPrefab);
        return Home() != nullptr;
    }));
    EXPECT_FALSE(popupSeen);
}

TEST_F(PageLoadTest, RefusingQuitsAndStartsNothing) {
    Start();
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PageLoad::PopupPrivacyPrefab) != nullptr; }));
    Frames(20);
    Tap(PrivacyNo);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_FALSE(Save().LoadBool("AgreePrivacy", false));
    EXPECT_FALSE(BootSteps::SdksStarted());
    Tap(PrivacyYes);  // one answer only
    EXPECT_FALSE(Save().LoadBool("AgreePrivacy", false));
}

TEST_F(PageLoadTest, AFailingLoginShowsOnlyTheRetryButtonUntilALoginSucceeds) {
    LocalLoginSdk::SetFailRequested(true);
    Save().SaveBool("AgreePrivacy", true);
    Start();
    ASSERT_TRUE(RunUntil([] { return Boot() && Boot()->btnLogin->ActiveSelf(); }));
    Tap(LoginButton);
    Frames(60);
    EXPECT_TRUE(Boot()->btnLogin->ActiveSelf());
    EXPECT_EQ(Boot()->BootState(), PageLoad::State::Login);
    EXPECT_FALSE(BootSteps::ServicesStarted());
    EXPECT_FALSE(Ui().IsOpenOrLoading(PageLoad::PageHomePrefab));
    EXPECT_TRUE(Ui().PopupKeys().empty());

    LocalLoginSdk::SetFailRequested(false);
    Tap(LoginButton);
    ASSERT_TRUE(RunUntil([] { return Home() != nullptr; }));
    EXPECT_FALSE(Boot()->btnLogin->ActiveSelf());
}

TEST_F(PageLoadTest, AUserSwitchAfterHomeShowsTheHiddenButtonAndChangesNothingElse) {
    ASSERT_NE(StartToHome(), nullptr);
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 50);
    LocalLoginSdk::SwitchUser("someone else");
    Frames(5);
    EXPECT_TRUE(Boot()->btnLogin->ActiveSelf());
    EXPECT_NE(Home(), nullptr);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 50);
    // Logging in again does not boot a second time over the live progress.
    LocalLoginSdk::Login();
    Frames(5);
    EXPECT_FALSE(Boot()->btnLogin->ActiveSelf());
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 50);
    EXPECT_EQ(Ui().PopupKeys().size(), 0u);
}

}  // namespace
}  // namespace hubtest
