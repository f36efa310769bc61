// Localisation: the language chosen once from the device, string lookup by language, and
// the text and image components that follow the language event.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NImg.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/i18n/LmI18NText.h"
#include "framework/i18n/LmLang.h"
#include "framework/res/LmResUtils.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/FixtureTables.h"
#include "tables/LmCfgUtils.h"

namespace {

cfgs::I18NStr Str(const std::string& key, const std::string& zh, const std::string& en) {
    cfgs::I18NStr row;
    row.Key = key;
    row.Zh = zh;
    row.En = en;
    return row;
}

class LmI18NTest : public testing::Test {
protected:
    // Runs before each test, so the tables are already in when a language is chosen. The third row
    // has numbered places for the Format test.
    void SetUp() override {
        FixtureTables()
            .Set("tbi18nstr", std::vector<cfgs::I18NStr>{Str("start", "开始", "Start"), Str("quit", "退出", "Quit"),
                                                         Str("taps", "再点击#0次，共#1次", "#0 more taps of #1")})
            .Load();
    }
    // Starts the game with this saved language (empty: the device decides).
    static void StartWith(const std::string& savedLang, const std::string& deviceLocale = "en_US.UTF-8") {
        // The saved choice and the device locale must both be set before Init, which reads them to
        // pick the language.
        LmSaveMgr::Instance().SaveString("CurLang", savedLang);
        engine::DeviceLanguage::SetOverride(deviceLocale);
        LmI18NMgr::Instance().Init();
    }
    // Goes through the save and Init instead of SetLang and emits the event itself, so the
    // component tests rest on the event alone.
    static void ChangeLanguage(const std::string& lang) {
        StartWith(lang);
        LmEventMgr::Instance().Emit("UpdateLang");
    }
};

TEST_F(LmI18NTest, DeviceLocalesMapToTheGamesTwoLanguages) {
    struct Case {
        const char* Locale;
        const char* Code;  // "" when the game has none for it
    };
    // For Chinese the script decides before the region: zh-Hans-HK is zh although zh_HK is en.
    // Places and scripts that use traditional characters get English, not simplified Chinese.
    const std::vector<Case> cases = {
        {"zh_CN.UTF-8", "zh"}, {"zh", "zh"},      {"zh_SG", "zh"},    {"zh-Hans-HK", "zh"}, {"zh_TW.UTF-8", "en"},
        {"zh_HK", "en"},       {"zh-Hant", "en"}, {"en_GB", "en"},    {"en", "en"},         {"ja_JP.UTF-8", ""},
        {"fr_FR", ""},         {"C", ""},
    };
    for (const Case& c : cases) {
        auto code = LmLang::CodeOf(engine::DeviceLanguage::Parse(c.Locale));
        // A locale without a code yields an empty optional, which value_or turns into the empty
        // string used in the cases.
        EXPECT_EQ(code.value_or(""), c.Code) << c.Locale;
    }
}

TEST_F(LmI18NTest, TheFirstStartChoosesTheLanguageAndLaterStartsKeepIt) {
    // Nothing is saved and Japanese has no code, so the choice falls back to zh, and that fallback
    // is saved like a real choice.
    StartWith("", "ja_JP.UTF-8");
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "zh");  // no code for Japanese
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("CurLang", ""), "zh");
    // Only the device changes here. The saved zh wins, so a player's language does not move with
    // the phone settings.
    engine::DeviceLanguage::SetOverride("en_US.UTF-8");
    LmI18NMgr::Instance().Init();
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "zh");

    // Clearing the saved code makes this a first start again, and zh_TW maps to en.
    StartWith("", "zh_TW.UTF-8");
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "en");
}

TEST_F(LmI18NTest, StringsFollowTheLanguageAndAMissingKeyShowsItselfWithOneWarning) {
    StartWith("zh");
    EXPECT_EQ(LmI18NMgr::Instance().GetStr("start"), "开始");
    StartWith("en");
    EXPECT_EQ(LmI18NMgr::Instance().GetStr("start"), "Start");
    // A stored code the table has no column for would blank every text: it counts as no
    // choice, so the device decides again, with one warning.
    StartWith("fr", "zh_CN.UTF-8");
    EXPECT_EQ(LmI18NMgr::Instance().GetStr("start"), "开始");
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("CurLang", ""), "zh");
    EXPECT_EQ(engine::Log::CountContaining("option 'CurLang'"), 1);

    EXPECT_EQ(LmI18NMgr::Instance().GetStr("no_such_key"), "no_such_key");
    // The second lookup returns the key again but must not add a second warning.
    EXPECT_EQ(LmI18NMgr::Instance().GetStr("no_such_key"), "no_such_key");
    EXPECT_EQ(engine::Log::CountContaining("no string for key 'no_such_key'"), 1);
}

TEST_F(LmI18NTest, BeforeTheTablesAreInAKeyShowsItselfWithoutAWarning) {
    // Undoes the load done in SetUp. Without tables a lookup cannot tell a missing key from one
    // not loaded yet, so it returns the key silently.
    cfgs::LmCfgUtils::Reset();
    StartWith("en");
    EXPECT_EQ(LmI18NMgr::Instance().GetStr("start"), "start");
    EXPECT_EQ(engine::Log::CountContaining("no string for key"), 0);
}

TEST_F(LmI18NTest, ATextShowsItsKeysStringAndFollowsTheLanguageEvent) {
    StartWith("zh");
    engine::Node* node = engine::Node::Create("label");
    auto* text = node->AddComponent<engine::ui::Text>();
    auto* i18n = node->AddComponent<LmI18NText>();
    EXPECT_EQ(text->GetText(), "");  // no key configured
    i18n->SetKey("start");
    EXPECT_EQ(text->GetText(), "开始");
    // A marker: if setting the same key looked the string up again, this text would be replaced by
    // the Chinese one.
    text->SetText("changed by hand");
    i18n->SetKey("start");  // the same key does nothing
    EXPECT_EQ(text->GetText(), "changed by hand");

    // The event does look the string up again, so it also overwrites the text set by hand.
    ChangeLanguage("en");
    EXPECT_EQ(text->GetText(), "Start");
    i18n->SetKey("");
    EXPECT_EQ(text->GetText(), "");
}

TEST_F(LmI18NTest, ATextDisabledDuringTheLanguageEventCatchesUpWhenEnabled) {
    StartWith("zh");
    engine::Node* node = engine::Node::Create("label");
    auto* text = node->AddComponent<engine::ui::Text>();
    node->AddComponent<LmI18NText>()->SetKey("quit");
    // Deactivating the node removes the component's listener, so the event below passes it by and
    // the old text stays.
    node->SetActive(false);
    ChangeLanguage("en");
    EXPECT_EQ(text->GetText(), "退出");
    EXPECT_FALSE(LmEventMgr::Instance().HasEvent("UpdateLang"));  // it stopped listening
    // Enabling must refresh as well as listen again, since the event that was missed is not
    // repeated.
    node->SetActive(true);
    EXPECT_EQ(text->GetText(), "Quit");
}

TEST_F(LmI18NTest, ComponentsOnANodeWithoutTheirElementDoNothing) {
    StartWith("zh");
    // The node has neither a Text nor an Image, so both components have nothing to write to.
    engine::Node* node = engine::Node::Create("bare");
    node->AddComponent<LmI18NText>()->SetKey("start");
    node->AddComponent<LmI18NImg>()->SetKey("title");
    ChangeLanguage("en");
    // Three frames leave time for a picture load to finish and report, had one been started.
    engine::Engine::Run(3);
    EXPECT_EQ(engine::Log::CountContaining("title"), 0);  // nothing was even loaded
}

TEST_F(LmI18NTest, AnImageLoadsThePictureOfItsLanguageAtNativeSize) {
    testassets::AssetDir assets;
    // The two pictures differ in size, so the size of the rect shows which language's file was
    // loaded.
    assets.WritePng("Game/I18N/zh/title.png", 40, 20);
    assets.WritePng("Game/I18N/en/title.png", 64, 16);
    StartWith("zh");
    engine::Node* node = engine::Node::Create("logo");
    auto* img = node->AddComponent<engine::ui::Image>();
    auto* i18n = node->AddComponent<LmI18NImg>();
    i18n->SetKey("title");
    EXPECT_EQ(img->GetSprite(), nullptr);  // loads complete in a later frame
    engine::Engine::Run(2);
    ASSERT_NE(img->GetSprite(), nullptr);
    EXPECT_EQ(img->Rect().SizeDelta(), (engine::Vec2{40, 20}));

    ChangeLanguage("en");
    engine::Engine::Run(2);
    ASSERT_NE(img->GetSprite(), nullptr);
    EXPECT_EQ(img->Rect().SizeDelta(), (engine::Vec2{64, 16}));

    // Clearing the key empties the image at once; no frame has to pass as it does for a load.
    i18n->SetKey("");
    EXPECT_EQ(img->GetSprite(), nullptr);
}

TEST_F(LmI18NTest, APictureArrivingAfterANewerRefreshIsDropped) {
    testassets::AssetDir assets;
    assets.WritePng("Game/I18N/zh/title.png", 40, 20);
    StartWith("zh");
    engine::Node* node = engine::Node::Create("logo");
    auto* img = node->AddComponent<engine::ui::Image>();
    auto* i18n = node->AddComponent<LmI18NImg>();
    i18n->SetKey("title");
    // The load for title is already under way. Its result belongs to an outdated key and must not
    // reach the image.
    i18n->SetKey("");  // before the picture arrives
    engine::Engine::Run(3);
    EXPECT_EQ(img->GetSprite(), nullptr);
    // Ignoring the late picture is not enough: a count above 0 would mean its asset was still
    // held.
    EXPECT_EQ(LmResUtils::LoadedCount(), 0u);  // and it was let go
}

TEST_F(LmI18NTest, AMissingPictureLeavesTheImageEmptyWithOneWarning) {
    testassets::AssetDir assets;
    StartWith("en");
    engine::Node* node = engine::Node::Create("logo");
    auto* img = node->AddComponent<engine::ui::Image>();
    // The directory is left empty, so the path built from language and key,
    // Game/I18N/en/missing.png, leads to no file.
    node->AddComponent<LmI18NImg>()->SetKey("missing");
    engine::Engine::Run(3);
    EXPECT_EQ(img->GetSprite(), nullptr);
    EXPECT_EQ(engine::Log::CountContaining("Game/I18N/en/missing.png"), 1);
}

TEST_F(LmI18NTest, SettingTheLanguageSavesItAndRefreshesEveryEnabledText) {
    StartWith("zh");
    engine::Node* shown = engine::Node::Create("shown");
    auto* shownText = shown->AddComponent<engine::ui::Text>();
    shown->AddComponent<LmI18NText>()->SetKey("start");
    engine::Node* hidden = engine::Node::Create("hidden");
    auto* hiddenText = hidden->AddComponent<engine::ui::Text>();
    hidden->AddComponent<LmI18NText>()->SetKey("quit");
    hidden->SetActive(false);
    int events = 0;
    // The address of the counter serves both as the key of the handler and as its target, which is
    // what TargetOff needs at the end.
    LmEventMgr::Instance().On("UpdateLang", LmEventHandler::Keyed(&events, [&events](LmEventArgs&) { ++events; }), &events);

    // Saves the code, switches and emits the event before returning, so the checks below need no
    // frame.
    EXPECT_TRUE(LmI18NMgr::Instance().SetLang("en"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(shownText->GetText(), "Start");
    EXPECT_EQ(hiddenText->GetText(), "退出");
    hidden->SetActive(true);
    EXPECT_EQ(hiddenText->GetText(), "Quit");
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("CurLang", ""), "en");

    // The choice outlives the device's language on the next start.
    engine::DeviceLanguage::SetOverride("zh_CN.UTF-8");
    // The device now says Chinese, but the en saved by SetLang is what Init finds first.
    LmI18NMgr::Instance().Init();
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "en");

    EXPECT_TRUE(LmI18NMgr::Instance().SetLang("zh"));
    EXPECT_EQ(shownText->GetText(), "开始");
    EXPECT_EQ(events, 2);
    // The handler refers to a local variable, so it must be removed before the test returns; a
    // later event would write to a variable that is gone.
    LmEventMgr::Instance().TargetOff(&events);
}

TEST_F(LmI18NTest, SettingTheSameOrAnUnknownLanguageChangesNothing) {
    StartWith("zh");
    int events = 0;
    LmEventMgr::Instance().On("UpdateLang", LmEventHandler::Keyed(&events, [&events](LmEventArgs&) { ++events; }), &events);
    // Choosing the current language counts as success but emits nothing, so texts are not
    // refreshed for no change.
    EXPECT_TRUE(LmI18NMgr::Instance().SetLang("zh"));
    // Codes are matched exactly: EN and zh-CN are refused although en and zh exist. Unlike a
    // locale, they are not mapped to a near language.
    for (const char* code : {"fr", "", "EN", "zh-CN"}) EXPECT_FALSE(LmI18NMgr::Instance().SetLang(code)) << code;
    EXPECT_EQ(events, 0);
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "zh");
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("CurLang", ""), "zh");
    // As above, the handler must not outlive the counter it refers to.
    LmEventMgr::Instance().TargetOff(&events);
}

TEST_F(LmI18NTest, FormatFillsEveryNumberedPlaceInTheCurrentLanguage) {
    StartWith("zh");
    // The number after the # is the index of the argument, so #0 becomes 3 and #1 becomes 5.
    EXPECT_EQ(LmI18NMgr::Instance().Format("taps", {"3", "5"}), "再点击3次，共5次");
    LmI18NMgr::Instance().SetLang("en");
    // Filling the places one after another over the whole text would turn the inserted #1 into 5
    // and give "5 more taps of 5".
    EXPECT_EQ(LmI18NMgr::Instance().Format("taps", {"#1", "5"}), "#1 more taps of 5");  // an argument is not re-read
    // A missing key is its own text, so a key written as the Chinese text still reads right.
    EXPECT_EQ(LmI18NMgr::Instance().Format("等级#0", {"7"}), "等级7");
}

}  // namespace
