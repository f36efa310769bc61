// The settings file of the SDK stand-ins: the shipped file is complete, and every kind of
// broken file gives a clear error naming the file and what is wrong.
#include "sdk/report/SdkSettings.h"

#include <gtest/gtest.h>

#include "sdk/SdkTestSupport.h"

namespace {

// Reads the ad, analytics and login sections of the SDK settings file and checks both what is
// accepted and how a refusal is worded. Each reader returns an empty optional on failure and puts
// the reason in the string it is given. The first test sets no path and so reads the shipped file;
// the others first point the settings at a file in a directory of their own. The lengths expected
// here, 7, 9, 32 and 5, are the ones the error messages in the table below demand.
TEST(SdkSettingsTest, TheShippedFileHoldsEveryAccountSetting) {
    // The build copies content/settings/sdk.json beside the program's assets.
    EXPECT_EQ(std::filesystem::path(SdkSettings::Path()).filename(), "sdk.json");
    std::string error;
    auto ad = SdkSettings::ReadAd(&error);
    ASSERT_TRUE(ad) << error;
    EXPECT_EQ(ad->AppId.size(), 7u);
    EXPECT_EQ(ad->SlotId.size(), 9u);
    EXPECT_FALSE(ad->AppName.empty());
    EXPECT_TRUE(ad->MediationConfig.is_object());
    auto analytics = SdkSettings::ReadAnalytics(&error);
    ASSERT_TRUE(analytics) << error;
    EXPECT_EQ(analytics->AppKey.size(), 32u);
    auto login = SdkSettings::ReadLogin(&error);
    ASSERT_TRUE(login) << error;
    EXPECT_EQ(login->GameId.size(), 5u);
    EXPECT_FALSE(login->Fail);
}

// Each row breaks one thing, starting with the file as a whole and going on to single values.
// SettingsText fills in valid text for the sections a row leaves out, so the named section is the
// one at fault. Some rows separate rules that are easy to confuse: the numeric slot id has the
// right nine digits but is a JSON number, not a string, and "4187a" has the right length of five
// but holds a letter.
TEST(SdkSettingsTest, BrokenFilesGiveNoSectionAndSayWhy) {
    struct Case {
        const char* What;
        std::string Text;  // "" writes no file at all
        std::string Section;
        std::string Error;
    };
    const std::string noFile;
    const std::vector<Case> cases = {
        {"missing file", noFile, "ad", "cannot be read"},
        {"not JSON", "{\"ad\": {", "login", "is not valid JSON"},
        {"not an object", "[1,2]", "analytics", "is not a JSON object"},
        {"no section", R"({"ad":{}})", "login", "has no \"login\" section"},
        {"short app id", SettingsText(R"({"appId":"530271","appName":"t","slotId":"951640273","mediationConfig":{}})"),
         "ad", "ad.appId must be a string of 7 decimal digits"},
        {"numeric slot id", SettingsText(R"({"appId":"5302718","appName":"t","slotId":951640273,"mediationConfig":{}})"),
         "ad", "ad.slotId must be a string of 9 decimal digits"},
        {"no mediation", SettingsText(R"({"appId":"5302718","appName":"t","slotId":"951640273"})"), "ad",
         "ad.mediationConfig must be an object"},
        {"endless video",
         SettingsText(R"({"appId":"5302718","appName":"t","slotId":"951640273","mediationConfig":{},"videoSeconds":0})"),
         "ad", "ad.videoSeconds"},
        {"short app key", SettingsText(R"({"appId":"5302718","appName":"t","slotId":"951640273","mediationConfig":{}})",
                                       R"({"appKey":"6f1c2a9e4b7d03185a2e9c4f7b1d6e0","channel":"x"})"),
         "analytics", "analytics.appKey must be a string of 32 hexadecimal digits"},
        {"no channel", SettingsText(R"({"appId":"5302718","appName":"t","slotId":"951640273","mediationConfig":{}})",
                                    R"({"appKey":"6f1c2a9e4b7d03185a2e9c4f7b1d6e08"})"),
         "analytics", "analytics.channel must be a non-empty string"},
        {"letters in game id", SettingsText(R"({"appId":"5302718","appName":"t","slotId":"951640273","mediationConfig":{}})",
                                            R"({"appKey":"6f1c2a9e4b7d03185a2e9c4f7b1d6e08","channel":"x"})",
                                            R"({"gameId":"4187a"})"),
         "login", "login.gameId must be a string of 5 decimal digits"},
        {"fail not a flag", SettingsText(R"({"appId":"5302718","appName":"t","slotId":"951640273","mediationConfig":{}})",
                                         R"({"appKey":"6f1c2a9e4b7d03185a2e9c4f7b1d6e08","channel":"x"})",
                                         R"({"gameId":"41873","fail":"yes"})"),
         "login", "login.fail must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new directory for each row, so the "missing file" row points at a path where nothing
        // was written.
        SettingsTestDir dir;
        if (c.Text.empty())
            SdkSettings::SetPath(dir.File("sdk.json"));
        else
            UseSettings(dir, c.Text);
        std::string error;
        // The readers return different optional types, so has_value turns each into a bool. Any
        // section name other than "ad" and "analytics" is read as login, which a new row has to
        // keep in mind.
        bool read = c.Section == "ad"          ? SdkSettings::ReadAd(&error).has_value()
                    : c.Section == "analytics" ? SdkSettings::ReadAnalytics(&error).has_value()
                                               : SdkSettings::ReadLogin(&error).has_value();
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
        // The full path must be in every message, also when the file doesn't exist, so that a
        // reader of the log knows which file to mend.
        EXPECT_NE(error.find(dir.File("sdk.json")), std::string::npos) << error;
    }
}

// A bad value spoils its own section alone: the ad section is refused for its appId, while login
// and analytics from the same file still load. Text that isn't JSON is different, since then no
// section can be read.
TEST(SdkSettingsTest, ASectionIsJudgedOnItsOwn) {
    SettingsTestDir dir;
    UseSettings(dir, SettingsText(R"({"appId":"bad"})"));
    std::string error;
    EXPECT_FALSE(SdkSettings::ReadAd(&error));
    EXPECT_TRUE(SdkSettings::ReadLogin(&error)) << error;
    EXPECT_TRUE(SdkSettings::ReadAnalytics(&error)) << error;
}

}  // namespace
