/*
 * Checks how a locale string becomes a language, region and script, and which of several locales
 * decides the language in use. Parse and FirstNamed are fed strings directly, while Current is
 * driven through the process environment. The tests of Current therefore create a LocaleEnv first,
 * clear the four locale variables and then set those they need. The environment and the override
 * are state of the whole process, so each of these tests has to undo what it changed.
 */
#include "engine/platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Engine.h"

using engine::DeviceLanguage;

namespace {

// Both "_" and "-" separate the parts, letter case is normalised ("EN-gb" gives en and GB), and
// the encoding and "@" modifier are dropped. For Chinese a script outranks the region:
// "zh-Hant-CN" is traditional despite CN, "zh_Hans_HK" is not despite HK. Without a script, TW and
// HK mean traditional. A string that names no language, such as "C", "x" or "12_AB", leaves all
// three parts empty.
TEST(DeviceLanguageTest, ParseSplitsLanguageScriptAndRegion) {
    struct Case {
        const char* Locale;
        const char* Language;
        const char* Region;
        const char* Script;
        bool Traditional;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh", "CN", "", false},
        {"zh_TW.UTF-8", "zh", "TW", "", true},
        {"zh_HK", "zh", "HK", "", true},
        {"zh-Hant-CN", "zh", "CN", "Hant", true},
        {"zh_Hans_HK", "zh", "HK", "Hans", false},
        {"zh", "zh", "", "", false},
        {"en_US.UTF-8", "en", "US", "", false},
        {"EN-gb", "en", "GB", "", false},
        {"es_419", "es", "419", "", false},
        {"sr_RS@latin", "sr", "RS", "", false},
        {"de_DE.ISO-8859-1@euro", "de", "DE", "", false},
        {"ast_ES", "ast", "ES", "", false},
        {"ja_JP.eucJP", "ja", "JP", "", false},
        {"C", "", "", "", false},
        {"C.UTF-8", "", "", "", false},
        {"POSIX", "", "", "", false},
        {"", "", "", "", false},
        {"x", "", "", "", false},
        {"12_AB", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale);
        DeviceLanguage language = DeviceLanguage::Parse(c.Locale);
        EXPECT_EQ(language.Language, c.Language);
        EXPECT_EQ(language.Region, c.Region);
        EXPECT_EQ(language.Script, c.Script);
        EXPECT_EQ(language.IsTraditionalChinese(), c.Traditional);
    }
}

// Saves the locale variables when created and restores them when destroyed. It must exist before a
// test's first Set, or it would save the test's own values.
class LocaleEnv {
public:
    // _saved uses the same indexes, so a new name also means changing the 4 in both loops and in
    // the array.
    static constexpr const char* Names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    LocaleEnv() {
        for (int i = 0; i < 4; ++i)
            if (const char* v = std::getenv(Names[i])) _saved[i] = v;
    }
    ~LocaleEnv() {
        // An empty optional means the variable was not set, and it is removed again instead of
        // being left as an empty string.
        for (int i = 0; i < 4; ++i) Set(Names[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }
    static void Set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    std::optional<std::string> _saved[4];
};

TEST(DeviceLanguageTest, TheFirstLocaleThatNamesALanguageWins) {
    EXPECT_EQ(DeviceLanguage::FirstNamed({"C", "", "fr_FR", "de"}).Language, "fr");
    EXPECT_EQ(DeviceLanguage::FirstNamed({"zh_TW", "en"}).Region, "TW");
    EXPECT_EQ(DeviceLanguage::FirstNamed({"POSIX", "C"}).Language, "");
    EXPECT_EQ(DeviceLanguage::FirstNamed({}).Language, "");
}

// The system's locales as SDL reports them on a Linux desktop: LANG first, then the
// preference list in LANGUAGE.
TEST(DeviceLanguageTest, CurrentFollowsTheSystemsPreferredLocales) {
    struct Case {
        const char* Language;
        const char* Lang;
        const char* Expected;
        const char* Region;
    };
    const Case cases[] = {
        {nullptr, "zh_CN.UTF-8", "zh", "CN"},
        {nullptr, "zh_TW.UTF-8", "zh", "TW"},
        {"fr_FR:de_DE", "en_US.UTF-8", "en", "US"},
        {"fr_FR:de_DE", "C.UTF-8", "fr", "FR"},  // "C" names no language
        {"de", nullptr, "de", ""},
        {nullptr, nullptr, "", ""},
        {nullptr, "POSIX", "", ""},
    };
    LocaleEnv env;
    // LC_ALL and LC_MESSAGES stay unset for all cases, so the settings of the machine running the
    // test cannot decide the result.
    for (const char* name : LocaleEnv::Names) LocaleEnv::Set(name, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Lang ? c.Lang : "-") + " / " + (c.Language ? c.Language : "-"));
        // Both variables are written in each round, since a null has to clear what the previous
        // case left.
        LocaleEnv::Set("LANGUAGE", c.Language);
        LocaleEnv::Set("LANG", c.Lang);
        DeviceLanguage current = DeviceLanguage::Current();
        EXPECT_EQ(current.Language, c.Expected);
        EXPECT_EQ(current.Region, c.Region);
    }
}

TEST(DeviceLanguageTest, AnOverrideWinsUntilTheReset) {
    LocaleEnv env;
    for (const char* name : LocaleEnv::Names) LocaleEnv::Set(name, nullptr);
    // LANG differs from the override, so "en" after the reset shows that the override is gone.
    LocaleEnv::Set("LANG", "en_US.UTF-8");
    DeviceLanguage::SetOverride("zh_TW.UTF-8");
    EXPECT_TRUE(DeviceLanguage::Current().IsTraditionalChinese());
    engine::Engine::ResetForTests();
    EXPECT_EQ(DeviceLanguage::Current().Language, "en");
}

}  // namespace
